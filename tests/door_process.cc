/*
 * Runs a program as a child process with standard input on a pipe and both outputs in an unlinked
 * temporary file. Output kept in a file lets the child write on while no one reads, and each look
 * at it starts again from byte 0. If setup fails before the fork, child_ stays -1 and signals and
 * waits do nothing. Once Wait sets ended_, later signals and the destructor leave the process id
 * alone.
 */
#include "tests/door_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>


namespace testing_support {
namespace {

constexpr int kTenMsSteps = 6000;  // a minute

}  // namespace

DoorProcess::DoorProcess(const std::string& program, std::vector<std::string> args) {
  char out_name[] = "/tmp/skulkton_door_XXXXXX";
  out_ = mkstemp(out_name);
  if (out_ < 0) return;
  unlink(out_name);
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return;
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  child_ = fork();
  if (child_ == 0) {
    dup2(pipe_fds[0], STDIN_FILENO);
    dup2(out_, STDOUT_FILENO);
    dup2(out_, STDERR_FILENO);
    // A write end left open in the child would keep its own standard input from reaching end of
    // file after the test closes the pipe.
    close(pipe_fds[1]);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and unflushed buffers copied
    // from the test process.
    _exit(127);
  }
  close(pipe_fds[0]);
  keys_ = pipe_fds[1];
}

DoorProcess::~DoorProcess() {
  if (keys_ >= 0) close(keys_);
  if (child_ > 0 && !ended_) {
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (out_ >= 0) close(out_);
}

void DoorProcess::Type(std::string_view keys) {
  while (!keys.empty() && keys_ >= 0) {
    ssize_t written = write(keys_, keys.data(), keys.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    keys.remove_prefix(static_cast<size_t>(written));
  }
}

void DoorProcess::Signal(int signal) {
  if (child_ > 0 && !ended_) kill(child_, signal);
}

void DoorProcess::CloseInput() {
  if (keys_ >= 0) close(keys_);
  keys_ = -1;
}

std::string DoorProcess::Sent() const {
  std::string bytes;
  char buffer[4096];
  // pread takes its own offset, so it does not move the file position that out_ shares with the
  // child's output.
  for (ssize_t n; (n = pread(out_, buffer, sizeof buffer, static_cast<off_t>(bytes.size()))) > 0;)
    bytes.append(buffer, static_cast<size_t>(n));
  return bytes;
}

size_t DoorProcess::WaitFor(const std::string& text, size_t from) const {
  for (int step = 0; step < kTenMsSteps; ++step) {
    size_t at = Sent().find(text, from);
    if (at != std::string::npos) return at;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::string::npos;
}

int DoorProcess::Wait() {
  if (child_ <= 0) return -1;
  int status = 0;
  for (int step = 0; step < kTenMsSteps && !ended_; ++step) {
    pid_t done = waitpid(child_, &status, WNOHANG);
    ended_ = done == child_ || (done < 0 && errno != EINTR);
    if (!ended_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!ended_) {
    close(keys_);
    keys_ = -1;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    ended_ = true;
    return -1;
  }
  // A door killed by a signal gives -1 too.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
