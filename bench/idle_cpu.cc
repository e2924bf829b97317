// Measures the processor time a door uses while it waits for a caller who
// types nothing: start it on a pipe, leave it at its first prompt, hang up.
//
//   idle_cpu <path to skulkton> [seconds]     (run in a door directory)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: idle_cpu <skulkton> [seconds]\n");
    return 2;
  }
  int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
  int keys[2];
  if (pipe(keys) != 0) return 1;
  pid_t door = fork();
  if (door == 0) {
    dup2(keys[0], STDIN_FILENO);
    close(keys[1]);
    if (std::FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), STDOUT_FILENO);
    execl(argv[1], argv[1], "PCBOARD.SYS", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(keys[0]);
  sleep(static_cast<unsigned>(seconds));
  close(keys[1]);  // the caller hangs up
  int status = 0;
  rusage usage{};
  wait4(door, &status, 0, &usage);
  double cpu_ms = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
  std::printf("idle door: %.1f ms of CPU over %d s (%.2f ms per second, %.3f%% of a core); exit %d\n", cpu_ms,
              seconds, cpu_ms / seconds, cpu_ms / (seconds * 10.0), WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  return 0;
}
