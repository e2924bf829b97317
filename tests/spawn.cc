/*
 * Starts programs on chosen descriptors, then follows them by reading their output and collecting
 * their exit code, with time limits so that a stuck child cannot hang the test.
 */
#include "tests/spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace testing_support {

std::vector<char*> Argv(std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return argv;
}

bool ReadUntil(int fd, const std::string& text, std::string& got) {
  // The search covers all of `got`, so text split between two reads is found, and text already
  // there returns without reading.
  while (got.find(text) == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 60'000) <= 0) return false;
    char buffer[4096];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    got.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const std::vector<std::pair<int, int>>& descriptors) {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv = Argv(words);
  pid_t child = fork();
  if (child != 0) return child;
  // Out of the way first, so that putting one in place cannot close another.
  std::vector<std::pair<int, int>> moved;
  // With pairs {5, 7} and {7, 5}, a direct dup2(7, 5) would lose the old 5 before it reached 7;
  // copies from 200 up avoid that.
  for (const auto& [number, fd] : descriptors) moved.emplace_back(number, fcntl(fd, F_DUPFD, 200));
  int null = open("/dev/null", O_RDWR);
  for (int standard = 0; standard <= 2; ++standard) dup2(null, standard);
  for (const auto& [number, fd] : moved) dup2(fd, number);
  // Nothing else of the test's: a descriptor left open here would hold the
  // other end of a line the test closes.
  for (int fd = 3; fd < 1024; ++fd) {
    bool given = false;
    for (const auto& [number, ignored] : descriptors) given = given || number == fd;
    if (!given) close(fd);
  }
  execv(program.c_str(), argv.data());
  // _exit skips the exit handlers and buffered output copied from the test process.
  _exit(127);
}

int WaitExit(pid_t child) {
  int status = 0;
  // 6000 steps of 10 ms make the minute.
  for (int step = 0; step < 6000; ++step) {
    pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0 && errno != EINTR) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  // This collects the killed child, so no zombie stays behind.
  waitpid(child, &status, 0);
  return -1;
}

}  // namespace testing_support
