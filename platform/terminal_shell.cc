#include "platform/terminal_shell.h"

#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/failure.h"

namespace platform {
namespace {

enum TrapSite {
  kShellNotStarted = 303,
};

// The door's handlers and ignored signals are not the shell's business.
constexpr std::array<int, 6> kResetInChild{SIGINT, SIGQUIT, SIGPIPE, SIGHUP, SIGTERM, SIGTTOU};

[[noreturn]] void BecomeShell(int in_fd, int out_fd, bool new_session) {
  if (new_session && setsid() >= 0) ioctl(in_fd, TIOCSCTTY, 0);
  if (in_fd != 0) dup2(in_fd, 0);
  if (out_fd != 1) dup2(out_fd, 1);
  if (out_fd != 2) dup2(out_fd, 2);
  for (int signal : kResetInChild) std::signal(signal, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const char* shell = std::getenv("SHELL");
  if (shell == nullptr || *shell == '\0') shell = "/bin/sh";
  char* const argv[] = {const_cast<char*>(shell), nullptr};
  execvp(shell, argv);
  _exit(127);
}

void Wait(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

// A shell with job control moved the terminal's foreground to its own
// process group; make sure it is the door's again before the door sets the
// terminal's modes (which would otherwise stop the door with SIGTTOU).
void TakeForeground(int fd) {
  pid_t foreground = tcgetpgrp(fd);
  if (foreground < 0 || foreground == getpgrp()) return;
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &old);
  tcsetpgrp(fd, getpgrp());
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace

void RunShellOn(int in_fd, int out_fd, bool new_session) {
  struct sigaction ignore {}, old_int{}, old_quit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &old_int);
  sigaction(SIGQUIT, &ignore, &old_quit);
  pid_t child = fork();
  if (child == 0) BecomeShell(in_fd, out_fd, new_session);
  int fork_error = errno;
  if (child > 0) {
    Wait(child);
    TakeForeground(in_fd);
  }
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
  if (child < 0) throw Failure(fork_error, kShellNotStarted, "sysop shell: cannot start a process");
}

}  // namespace platform
