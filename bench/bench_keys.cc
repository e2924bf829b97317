// How long a typed key waits for its echo: the door is taken to the street
// prompt, then keys are sent one at a time, each only after the echo of the
// one before and a short pause (a letter, then a backspace that erases it, and so on), and
// the time from sending a key to seeing its whole echo is taken.
//
//   bench_keys DOOR_DIR [KEYS]      (10000 keys unless told)

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/door_paths.h"
#include "bench/measure.h"

namespace {

using Clock = std::chrono::steady_clock;

class Call {
 public:
  Call(const std::string& build, const std::string& dir) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) std::exit(1);
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(dir.c_str()) != 0) _exit(126);
      dup2(in[0], 0);
      dup2(out[1], 1);
      std::string door = build + "/skulkton";
      execl(door.c_str(), door.c_str(), "PCBOARD.SYS", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  ~Call() {
    close(to_);
    char sink[4096];
    while (read(from_, sink, sizeof sink) > 0) {
    }
    close(from_);
    waitpid(pid_, nullptr, 0);
  }
  void Send(const std::string& keys) {
    if (write(to_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::exit(1);
  }
  // Reads until `text` has arrived after what was read before.
  void Expect(const std::string& text) {
    for (;;) {
      size_t at = seen_.find(text);
      if (at != std::string::npos) {
        seen_.erase(0, at + text.size());
        return;
      }
      char buffer[65536];
      ssize_t n = read(from_, buffer, sizeof buffer);
      if (n <= 0) {
        std::fprintf(stderr, "bench_keys: the door ended before \"%s\"\n", text.c_str());
        std::exit(1);
      }
      seen_.append(buffer, static_cast<size_t>(n));
    }
  }

 private:
  pid_t pid_;
  int to_, from_;
  std::string seen_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_keys DOOR_DIR [KEYS]\n");
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);
  int keys = argc > 2 ? std::atoi(argv[2]) : 10000;
  Call call(bench::BuildDir(argv[0]), argv[1]);
  call.Send(bench::kStartKeys);
  call.Expect(" found!");
  call.Expect("continue? ");
  call.Send(bench::kAfterFound);
  call.Expect("Command? ");
  std::vector<double> waits;
  unsigned jitter = 12345;
  for (int i = 0; i < keys; ++i) {
    bool letter = i % 2 == 0;
    // A typist's pause of 0 to 63 microseconds sweeps every point of the
    // door's loop, the carrier check's look at the line among them.
    jitter = jitter * 1103515245u + 12345u;
    Clock::time_point until = Clock::now() + std::chrono::microseconds(jitter >> 26);
    while (Clock::now() < until) {
    }
    Clock::time_point sent = Clock::now();
    call.Send(letter ? "x" : "\b");
    call.Expect(letter ? "x" : "\b \b");
    waits.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
  }
  std::vector<double> sorted = waits;
  std::sort(sorted.begin(), sorted.end());
  long slow = std::count_if(waits.begin(), waits.end(), [](double ms) { return ms > 50; });
  std::printf("Key echo, %d keys one at a time (%s)\n", keys, argv[1]);
  std::printf("  median %.3f ms, 99th %.3f ms, 99.9th %.3f ms, max %.3f ms; over 50 ms: %ld\n",
              sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100], sorted[sorted.size() * 999 / 1000],
              sorted.back(), slow);
  return 0;
}
