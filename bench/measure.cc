/*
 * Runs a command as a child process, plays a scripted caller on its pipes and turns the runs into
 * printed figures. StartChild execs the launcher, which reports CPU time, peak memory and exit
 * code on descriptor 3, while RunChild clocks wall time itself. RunRepeated and RunPaired loop
 * over RunChild, and the print functions reduce the results through SpreadOf. BuildDir has to come
 * before the first run, since it stores the launcher's path. A child that gives no report or never
 * reaches its mark ends the whole program.
 */
#include "bench/measure.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

void WriteAllTo(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;  // the child has gone
    done += static_cast<size_t>(n);
  }
}

// The child runs the command through `launch`, which reports on `report_fd`.
[[noreturn]] void StartChild(const Child& child, const std::string& launcher, int in_fd, int out_fd, int report_fd) {
  if (!child.dir.empty() && chdir(child.dir.c_str()) != 0) _exit(126);
  dup2(in_fd, STDIN_FILENO);
  dup2(out_fd, STDOUT_FILENO);
  // Descriptor 3 is filled last because in_fd may itself be 3, the first free number after the
  // standard three; by now it has been copied to 0. Copies made by dup2 lose O_CLOEXEC, so they
  // survive execv while the original pipe ends close.
  dup2(report_fd, 3);
  int null = open("/dev/null", O_WRONLY);
  if (null >= 0) dup2(null, STDERR_FILENO);
  for (const std::string& setting : child.env) putenv(const_cast<char*>(setting.c_str()));
  std::vector<char*> args{const_cast<char*>(launcher.c_str())};
  for (const std::string& arg : child.argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  execv(args[0], args.data());
  // Reached only when execv fails. The parent does not look at this code: it sees the report pipe
  // close empty and says the command could not be started.
  _exit(127);
}

std::string& Launcher() {
  static std::string path;
  return path;
}

}  // namespace

Run RunChild(const Child& child) {
  int in[2], out[2], report[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(report, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe");
  // Without this, writing to a child that has already closed its input would kill the benchmark;
  // now write fails and WriteAllTo returns.
  signal(SIGPIPE, SIG_IGN);
  Clock::time_point start = Clock::now();
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) StartChild(child, Launcher(), in[0], out[1], report[1]);
  close(in[0]);
  // While the parent held a copy of this end, the read loop below would never see the end of the
  // output.
  close(out[1]);
  close(report[1]);
  int to_child = in[1];

  Run run;
  std::string output;
  size_t matched = 0, step = 0;
  // Where the next search for the awaited text starts: the output can be
  // tens of megabytes, and searching it all again at every read would make
  // the benchmark, not the program, the slow part.
  size_t scan_from = 0;
  auto found = [&](const std::string& text) {
    size_t at = output.find(text, std::max(matched, scan_from));
    // The last text.size() bytes are searched again, since the text may be split between two
    // reads: with 100 bytes read and a 5-byte text the next search starts at 95.
    if (at == std::string::npos) scan_from = output.size() > text.size() ? output.size() - text.size() : 0;
    return at;
  };
  bool marked = false;
  Clock::time_point mark_start = start, mark_time{};
  // Plays as many steps as the output so far allows, then looks for the mark. It is called once
  // before any read, so leading steps with an empty `expect` go out at once, and again after each
  // chunk.
  auto advance = [&] {
    while (step < child.steps.size()) {
      const Step& s = child.steps[step];
      if (!s.expect.empty()) {
        size_t at = found(s.expect);
        if (at == std::string::npos) return;
        // A later step, or the mark, must match after this point, so a prompt that is repeated has
        // to appear again.
        matched = at + s.expect.size();
        scan_from = matched;
      }
      if (step + 1 == child.steps.size() && child.mark_from_last_step) mark_start = Clock::now();
      if (to_child >= 0) WriteAllTo(to_child, s.send);
      ++step;
    }
    if (marked || step < child.steps.size()) return;
    // With no mark this holds as soon as the steps are done, which lets the input be closed; wall
    // time then runs to `end`, not to mark_time.
    bool seen = child.mark_first_output ? !output.empty()
                                        : child.mark.empty() || found(child.mark) != std::string::npos;
    if (!seen) return;
    marked = true;
    mark_time = Clock::now();
    if (child.hang_up_at_mark && to_child >= 0) {
      close(to_child);
      to_child = -1;
    }
  };
  advance();
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    output.append(buffer, static_cast<size_t>(n));
    advance();
  }
  Clock::time_point end = Clock::now();
  if (to_child >= 0) close(to_child);
  close(out[0]);
  waitpid(pid, nullptr, 0);
  char figures[128] = {};
  ssize_t got = read(report[0], figures, sizeof figures - 1);
  close(report[0]);
  long user_us = 0, system_us = 0;
  if (got <= 0 || std::sscanf(figures, "%ld %ld %ld %d", &user_us, &system_us, &run.max_rss_kb, &run.exit_code) != 4) {
    std::fprintf(stderr, "bench: %s could not be started\n", child.argv[0].c_str());
    std::exit(1);
  }
  bool timed_mark = child.mark_first_output || !child.mark.empty();
  run.wall_ms = MsSince(mark_start, timed_mark ? mark_time : end);
  run.cpu_ms = static_cast<double>(user_us + system_us) / 1000.0;
  if (!marked) {
    std::fprintf(stderr, "bench: %s never showed \"%s\" (step %zu of %zu)\n", child.argv[0].c_str(),
                 child.mark.c_str(), step, child.steps.size());
    std::exit(1);
  }
  if (child.keep_output) run.output = std::move(output);
  return run;
}

Spread SpreadOf(std::vector<double> values) {
  Spread s;
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  s.min = values.front();
  s.max = values.back();
  size_t n = values.size();
  // Of 1, 2, 4, 9 the median is (2 + 4) / 2 = 3; of 1, 2, 9 it is the element at index 1, which is
  // 2.
  s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return s;
}

namespace {

template <typename Get>
std::vector<double> Figures(const std::vector<Run>& runs, Get get) {
  std::vector<double> values;
  for (const Run& r : runs) values.push_back(get(r));
  return values;
}

void PrintRow(const char* what, const Spread& s, const char* unit) {
  std::printf("  %-22s min %9.2f  median %9.2f  max %9.2f %s\n", what, s.min, s.median, s.max, unit);
}

}  // namespace

std::vector<Run> RunRepeated(const Child& a, int rounds, const std::function<void()>& prepare) {
  std::vector<Run> runs;
  for (int i = 0; i <= rounds; ++i) {
    if (prepare) prepare();
    Run r = RunChild(a);
    if (i > 0) runs.push_back(std::move(r));  // the first run warms the caches
  }
  return runs;
}

Pair RunPaired(const std::string&, const Child& a, const Child& b, int rounds, const std::function<void()>& prepare) {
  Pair pair;
  // With 5 rounds the loop runs six times and drops round 0. The commands alternate, so entry i of
  // both lists comes from neighbouring runs and PrintPair can divide one by the other.
  for (int i = 0; i <= rounds; ++i) {
    if (prepare) prepare();
    Run ra = RunChild(a);
    if (prepare) prepare();
    Run rb = RunChild(b);
    if (i == 0) continue;
    pair.a.push_back(std::move(ra));
    pair.b.push_back(std::move(rb));
  }
  return pair;
}

void PrintRuns(const std::string& title, const std::vector<Run>& runs) {
  std::printf("%s (%zu runs)\n", title.c_str(), runs.size());
  PrintRow("wall", SpreadOf(Figures(runs, [](const Run& r) { return r.wall_ms; })), "ms");
  PrintRow("cpu", SpreadOf(Figures(runs, [](const Run& r) { return r.cpu_ms; })), "ms");
  PrintRow("peak RSS", SpreadOf(Figures(runs, [](const Run& r) { return static_cast<double>(r.max_rss_kb) / 1024.0; })), "MB");
}

void PrintPair(const std::string& title, const std::string& a_name, const std::string& b_name, const Pair& pair) {
  std::printf("%s (%zu pairs)\n", title.c_str(), pair.a.size());
  PrintRuns("  A: " + a_name, pair.a);
  PrintRuns("  B: " + b_name, pair.b);
  std::vector<double> wall, cpu;
  for (size_t i = 0; i < pair.a.size(); ++i) {
    // The floor keeps a zero figure from dividing by zero. 20 ms against 10 ms gives 2.00, so a
    // ratio above 1 means A was slower.
    wall.push_back(pair.a[i].wall_ms / std::max(pair.b[i].wall_ms, 1e-6));
    cpu.push_back(pair.a[i].cpu_ms / std::max(pair.b[i].cpu_ms, 1e-6));
  }
  PrintRow("A/B wall", SpreadOf(wall), "x");
  PrintRow("A/B cpu", SpreadOf(cpu), "x");
  std::fflush(stdout);
}

int Rounds(int fallback) {
  const char* env = std::getenv("BENCH_ROUNDS");
  int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : fallback;
}

void Shell(const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "bench: failed: %s\n", command.c_str());
    std::exit(1);
  }
}

std::string BuildDir(const char* argv0) {
  char resolved[4096];
  std::string self = realpath(argv0, resolved) ? resolved : argv0;
  size_t slash = self.rfind('/');
  std::string dir = slash == std::string::npos ? "." : self.substr(0, slash);
  Launcher() = dir + "/launch";
  return dir + "/..";  // programs sit in <build>/bench
}

}  // namespace bench

#include <sys/stat.h>

#include "bench/door_paths.h"

namespace bench {

int PlayersIn(const std::string& dir) {
  struct stat st {};
  if (stat((dir + "/SKULUSER").c_str(), &st) != 0) return 0;
  // Counts whole 70-byte records: 150 bytes make 2 players.
  return static_cast<int>(st.st_size / 70);
}

}  // namespace bench
