#include "platform/terminal_guard.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/hangup.h"

namespace platform {
namespace {

struct Guarded {
  int signal;
  bool always;  // false: only while no hang-up handler is in place
};

constexpr std::array<Guarded, 9> kSignals{{
    {SIGINT, true},  {SIGQUIT, true}, {SIGSEGV, true}, {SIGBUS, true},   {SIGFPE, true},
    {SIGILL, true},  {SIGABRT, true}, {SIGHUP, false}, {SIGTERM, false},
}};

// Signal handlers can reach nothing but static storage.
volatile std::sig_atomic_t armed = 0;
int guarded_in = -1, guarded_out = -1;
termios guarded_modes{};
// The caller's line on a terminal: only its modes come back, no text.
volatile std::sig_atomic_t line_armed = 0;
int guarded_line = -1;
termios guarded_line_modes{};
std::array<struct sigaction, kSignals.size()> replaced{};
std::array<bool, kSignals.size()> installed{};
bool exit_hook_set = false;

void RestoreIfArmed() {
  if (armed) RestoreTerminal(guarded_in, guarded_out, guarded_modes);
  if (line_armed) tcsetattr(guarded_line, TCSANOW, &guarded_line_modes);
}

extern "C" void OnFatalSignal(int signal) {
  int saved_errno = errno;
  RestoreIfArmed();
  errno = saved_errno;
  // SA_RESETHAND has put the default action back; the signal raised here
  // is delivered with it as soon as this handler returns.
  std::raise(signal);
}

extern "C" void OnExit() { RestoreIfArmed(); }

void Install() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (installed[i] || (!kSignals[i].always && HangupHandlersInstalled())) continue;
    struct sigaction old {};
    sigaction(kSignals[i].signal, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // started with it ignored: keep it so
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(kSignals[i].signal, &action, &replaced[i]);
    installed[i] = true;
  }
}

void Uninstall() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (!installed[i]) continue;
    struct sigaction current {};
    sigaction(kSignals[i].signal, nullptr, &current);
    // Leave a handler alone that someone installed after ours (the hang-up
    // handlers), and one that SA_RESETHAND has already reset.
    if (current.sa_handler == OnFatalSignal) sigaction(kSignals[i].signal, &replaced[i], nullptr);
    installed[i] = false;
  }
}

}  // namespace

void RestoreTerminal(int in_fd, int out_fd, const termios& normal) {
  std::string_view text = kTerminalRestoreText;
  while (!text.empty()) {
    ssize_t n = write(out_fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the terminal is gone; its modes may still be set
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  tcsetattr(in_fd, TCSANOW, &normal);
}

void ArmTerminalGuard(int in_fd, int out_fd, const termios& normal) {
  armed = 0;
  guarded_in = in_fd;
  guarded_out = out_fd;
  guarded_modes = normal;
  armed = 1;
  if (!exit_hook_set) exit_hook_set = std::atexit(OnExit) == 0;
  Install();
}

void DisarmTerminalGuard() {
  armed = 0;
  if (!line_armed) Uninstall();
}

void ArmLineModesGuard(int fd, const termios& normal) {
  line_armed = 0;
  guarded_line = fd;
  guarded_line_modes = normal;
  line_armed = 1;
  if (!exit_hook_set) exit_hook_set = std::atexit(OnExit) == 0;
  Install();
}

void DisarmLineModesGuard() {
  line_armed = 0;
  if (!armed) Uninstall();
}

}  // namespace platform
