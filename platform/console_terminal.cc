#include "platform/console_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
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

// Set by SIGWINCH; the console looks at it between its operations.
volatile std::sig_atomic_t resized = 0;

extern "C" void OnResize(int) { resized = 1; }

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
  struct sigaction on_resize {};
  on_resize.sa_handler = OnResize;
  sigemptyset(&on_resize.sa_mask);
  // Reads and writes go on; a poll() returns early all the same.
  on_resize.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &on_resize, &replaced_resize_);
  try {
    EnterDoorModes();
  } catch (...) {
    sigaction(SIGWINCH, &replaced_resize_, nullptr);
    DisarmTerminalGuard();
    if (owns_) close(in_fd_);
    throw;
  }
  out_ += "\033[2J";  // the model starts blank, so must the screen
  Flush();
}

TerminalConsole::~TerminalConsole() {
  Flush();
  sigaction(SIGWINCH, &replaced_resize_, nullptr);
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
  screen_rows_ = ScreenRows();
  out_ += ColorSequence(Foreground(), Background());
  out_ += RegionSequence();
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

int TerminalConsole::ScreenRows() const {
  winsize size{};
  if (ioctl(out_fd_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0) return kRows;
  return std::max<int>(size.ws_row, kMinimumRows);
}

std::string TerminalConsole::RegionSequence() const {
  // The text window reaches the terminal's top, however tall it is.
  int top = WindowTop() == 1 ? 1 : std::max(ScreenRow(WindowTop()), 1);
  int bottom = std::max(ScreenRow(WindowBottom()), top);
  return "\033[" + std::to_string(top) + ";" + std::to_string(bottom) + "r";
}

void TerminalConsole::CursorTo(int row, int column) {
  if (term_row_ == row && term_column_ == column) return;
  if (!Shown(row)) {
    term_row_ = term_column_ = 0;  // a row above a short terminal's top
    return;
  }
  if (term_row_ == row && column == 1) {
    out_ += '\r';
  } else {
    out_ += CursorSequence(ScreenRow(row), column);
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
  if (!output_gone_ && !WriteWhole(out_fd_, out_, kSysopWriteStallMs, false)) output_gone_ = true;
  out_.clear();
}

void TerminalConsole::FlushWhenFull() {
  if (out_.size() >= kFlushAt) Flush();
}

void TerminalConsole::SetWindow(int top, int bottom) {
  GridConsole::SetWindow(top, bottom);
  out_ += RegionSequence();
  term_row_ = term_column_ = 0;
  SyncCursor();
  FlushWhenFull();
}

void TerminalConsole::MoveTo(int row, int column) {
  GridConsole::MoveTo(row, column);
  SyncCursor();
  FlushWhenFull();
}

void TerminalConsole::SetColor(int foreground, int background) {
  GridConsole::SetColor(foreground, background);
  out_ += ColorSequence(Foreground(), Background());
  FlushWhenFull();
}

void TerminalConsole::Print(std::string_view text) {
  printing_ = true;
  size_t i = 0;
  while (i < text.size()) {
    // Characters that stay on the cursor's row go to the grid and the
    // terminal at once; a control, or one that wraps, goes alone.
    size_t run = 0;
    if (Column() <= kColumns) {
      size_t room = static_cast<size_t>(kColumns - Column() + 1);
      while (run < room && i + run < text.size() && !IsControl(text[i + run])) ++run;
    }
    if (run == 0) run = 1;
    GridConsole::Print(text.substr(i, run));
    if (!IsControl(text[i]) && Shown(Row())) {
      // The grid put the characters just left of its cursor.
      CursorTo(Row(), Column() - static_cast<int>(run));
      for (size_t k = i; k < i + run; ++k) out_ += Cp437Utf8(static_cast<unsigned char>(text[k]));
      term_column_ += static_cast<int>(run);
    }
    i += run;
  }
  printing_ = false;
  SyncCursor();
  FlushWhenFull();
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
  // A tall terminal's rows above the model belong to the text window.
  if (WindowTop() == 1) {
    for (int row = 1; row < ScreenRow(1); ++row) out_ += CursorSequence(row, 1) + "\033[K";
    term_row_ = term_column_ = 0;
  }
  for (int row = WindowTop(); row <= WindowBottom(); ++row) {
    if (!Shown(row)) continue;
    CursorTo(row, 1);
    out_ += "\033[K";
  }
  SyncCursor();
  FlushWhenFull();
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

void TerminalConsole::FollowResize() {
  if (!resized) return;
  resized = 0;
  int rows = ScreenRows();
  if (rows == screen_rows_) return;
  screen_rows_ = rows;
  Repaint();
}

// The whole model again, the status rows on the terminal's last two.
void TerminalConsole::Repaint() {
  out_ += "\033[r\033[0m\033[2J";
  int foreground = -1, background = -1;
  for (int row = 1; row <= kRows; ++row) {
    if (!Shown(row)) continue;
    out_ += CursorSequence(ScreenRow(row), 1);
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = At(row, column);
      if (cell.foreground != foreground || cell.background != background) {
        foreground = cell.foreground;
        background = cell.background;
        out_ += ColorSequence(foreground, background);
      }
      out_ += Cp437Utf8(static_cast<unsigned char>(cell.ch));
    }
  }
  out_ += RegionSequence() + ColorSequence(Foreground(), Background());
  term_row_ = term_column_ = 0;
  SyncCursor();
  Flush();
}

std::string TerminalConsole::ReadKey() {
  FollowResize();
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
