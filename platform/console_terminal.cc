#include "platform/console_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/cp437.h"
#include "platform/failure.h"
#include "platform/fd_io.h"
#include "platform/pc_colors.h"
#include "platform/terminal_guard.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_shell.h"

namespace platform {
namespace {

enum TrapSite {
  kOpenFailed = 300,
  kNotATerminal = 301,
  kRawModeFailed = 302,
};

std::string CursorSequence(int row, int column) {
  return "\033[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

int OpenTerminal(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw Failure(errno, kOpenFailed, "local console " + path + ": " + std::strerror(errno));
  // Opened without waiting for a modem's carrier; written to in the normal
  // blocking way so that nothing the sysop should see is dropped.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

std::string TerminalConsole::ColorSequence(int foreground, int background) {
  foreground &= 15;
  std::string ansi = (foreground < 8 ? "3" : "9") + std::string(1, AnsiDigit(foreground));
  return "\033[0;" + ansi + ";4" + AnsiDigit(background & 7) + "m";
}

TerminalConsole::TerminalConsole(int in_fd, int out_fd) : TerminalConsole(in_fd, out_fd, false) {}

TerminalConsole::TerminalConsole(const std::string& path)
    : TerminalConsole(OpenTerminal(path), -1, true) {}

TerminalConsole::TerminalConsole(int in_fd, int out_fd, bool owns)
    : in_fd_(in_fd), out_fd_(out_fd < 0 ? in_fd : out_fd), owns_(owns) {
  if (tcgetattr(in_fd_, &normal_) != 0) {
    int number = errno;
    if (owns_) close(in_fd_);
    throw Failure(number, kNotATerminal, "local console: not a terminal");
  }
  ArmTerminalGuard(in_fd_, out_fd_, normal_);
  try {
    EnterDoorModes();
  } catch (...) {
    DisarmTerminalGuard();
    if (owns_) close(in_fd_);
    throw;
  }
  out_ += "\033[2J";  // the model starts blank, so must the screen
  Flush();
}

TerminalConsole::~TerminalConsole() {
  DisarmTerminalGuard();
  RestoreTerminal(in_fd_, output_gone_ ? -1 : out_fd_, normal_);
  if (owns_) close(in_fd_);
}

void TerminalConsole::EnterDoorModes() {
  termios raw = normal_;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP | BRKINT | INPCK | PARMRK);
  // No output processing: every LF and CR sent is the console's own.
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(in_fd_, TCSANOW, &raw) != 0) throw Failure(errno, kRawModeFailed, "local console: cannot set raw mode");
  out_ += ColorSequence(Foreground(), Background());
  out_ += "\033[" + std::to_string(WindowTop()) + ";" + std::to_string(WindowBottom()) + "r";
  term_row_ = term_column_ = 0;  // setting the region homes the cursor
  SyncCursor();
  Flush();
}

void TerminalConsole::LeaveDoorModes() {
  out_ += "\033[0m\033[r\033[?25h";
  term_row_ = term_column_ = 0;
  SyncCursor();  // the shell starts where the door's cursor is
  Flush();
  tcsetattr(in_fd_, TCSADRAIN, &normal_);
}

void TerminalConsole::CursorTo(int row, int column) {
  if (term_row_ == row && term_column_ == column) return;
  if (term_row_ == row && column == 1) {
    out_ += '\r';
  } else {
    out_ += CursorSequence(row, column);
  }
  term_row_ = row;
  term_column_ = column;
}

// Column 81 is the grid's "past the end" after the last column was printed;
// the terminal shows that as its last column.
void TerminalConsole::SyncCursor() {
  if (Column() <= kColumns || term_row_ != Row() || term_column_ != kColumns + 1) {
    CursorTo(Row(), std::min(Column(), kColumns));
  }
}

void TerminalConsole::Flush() {
  if (printing_ || out_.empty()) return;
  if (!output_gone_ && !WriteWhole(out_fd_, out_, 5000, false)) output_gone_ = true;
  out_.clear();
}

void TerminalConsole::SetWindow(int top, int bottom) {
  GridConsole::SetWindow(top, bottom);
  out_ += "\033[" + std::to_string(WindowTop()) + ";" + std::to_string(WindowBottom()) + "r";
  term_row_ = term_column_ = 0;
  SyncCursor();
  Flush();
}

void TerminalConsole::MoveTo(int row, int column) {
  GridConsole::MoveTo(row, column);
  SyncCursor();
  Flush();
}

void TerminalConsole::SetColor(int foreground, int background) {
  GridConsole::SetColor(foreground, background);
  out_ += ColorSequence(Foreground(), Background());
  Flush();
}

void TerminalConsole::Print(std::string_view text) {
  printing_ = true;
  for (char ch : text) {
    GridConsole::Print(std::string_view(&ch, 1));
    if (ch == '\r' || ch == '\n' || ch == '\f' || ch == '\b' || ch == '\a') continue;
    // The grid put the character just left of its cursor.
    CursorTo(Row(), Column() - 1);
    out_ += Cp437Utf8(static_cast<unsigned char>(ch));
    ++term_column_;
  }
  printing_ = false;
  SyncCursor();
  Flush();
}

void TerminalConsole::Scrolled() {
  // A line feed on the region's bottom row scrolls the region, in the
  // current background, as the grid did.
  if (term_row_ != WindowBottom()) CursorTo(WindowBottom(), 1);
  out_ += '\n';
  term_column_ = 0;
}

void TerminalConsole::ClearWindow() {
  GridConsole::ClearWindow();
  for (int row = WindowTop(); row <= WindowBottom(); ++row) {
    CursorTo(row, 1);
    out_ += "\033[K";
  }
  SyncCursor();
  Flush();
}

void TerminalConsole::Beep() {
  GridConsole::Beep();
  out_ += '\a';
  Flush();
}

bool TerminalConsole::ReadTyped(int wait_ms) {
  if (input_gone_) return false;
  pollfd p{in_fd_, POLLIN, 0};
  if (poll(&p, 1, wait_ms) <= 0) return false;
  char bytes[256];
  ssize_t n = read(in_fd_, bytes, sizeof bytes);
  if (n > 0) {
    typed_.append(bytes, static_cast<std::size_t>(n));
    return true;
  }
  if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 || (n < 0 && errno == EIO)) input_gone_ = true;
  return false;
}

std::string TerminalConsole::ReadKey() {
  ReadTyped(0);
  while (!typed_.empty()) {
    KeyScan scan = ScanKey(typed_, false);
    if (scan.incomplete) {
      if (ReadTyped(kEscapeWaitMs)) continue;
      scan = ScanKey(typed_, true);
    }
    typed_.erase(0, scan.used);
    if (!scan.key.empty()) return scan.key;
  }
  return "";
}

bool TerminalConsole::RunShell() {
  GridConsole::RunShell();
  LeaveDoorModes();
  try {
    RunShellOn(in_fd_, out_fd_, owns_);
  } catch (...) {
    EnterDoorModes();
    throw;
  }
  EnterDoorModes();
  return true;
}

}  // namespace platform
