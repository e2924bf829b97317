// Starts a command and reports its processor time and peak resident set on
// descriptor 3: "user_us system_us max_rss_kb exit_code". The benchmarks
// start every command through this small program, because a child's peak
// resident set counts the pages it shared with its parent until its exec,
// and the benchmark itself may hold a large output.
//
//   launch COMMAND [ARG ...]

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  pid_t pid = fork();
  if (pid == 0) {
    close(3);
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) < 0) return 1;
  long user = usage.ru_utime.tv_sec * 1000000L + usage.ru_utime.tv_usec;
  long system = usage.ru_stime.tv_sec * 1000000L + usage.ru_stime.tv_usec;
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  char report[96];
  int n = std::snprintf(report, sizeof report, "%ld %ld %ld %d\n", user, system, usage.ru_maxrss, code);
  return write(3, report, static_cast<size_t>(n)) == n ? 0 : 1;
}
