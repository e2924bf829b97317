#pragma once

#include <signal.h>
#include <termios.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/console_grid.h"

namespace platform {

// The sysop's console on a real terminal. The grid keeps the model of the
// 80 by 25 screen; every operation is mirrored onto the top left of the
// terminal with ANSI sequences, collected and written at Flush(), once
// kFlushAt bytes are waiting, at a bell, before a shell and at the end
// (a listing would otherwise cost several writes a line): the window as the
// scrolling region, PC colours as SGR colours, PC characters as UTF-8, with explicit
// cursor positioning rather than the terminal's own wrap. Rows 24 and 25
// (the status bar) are always the terminal's last two rows and the window
// above reaches up to its top, whatever its height; a resize is followed
// at the next look for a key, by drawing the screen again. The keyboard is
// read raw; F1-F10 and Alt+1 come back as NUL and a key code. The terminal's
// own modes come back on destruction, at exit and on the fatal signals.
class TerminalConsole : public GridConsole {
 public:
  // A console on descriptors the door already has (stdin and stdout); they
  // stay open. Throws Failure when `in_fd` is not a terminal.
  TerminalConsole(int in_fd, int out_fd);
  // Opens the terminal device at `path` and closes it at the end. Throws
  // Failure when it cannot be opened or is not a terminal.
  explicit TerminalConsole(const std::string& path);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void SetWindow(int top, int bottom) override;
  void MoveTo(int row, int column) override;
  void SetColor(int foreground, int background) override;
  void Print(std::string_view text) override;
  void ClearWindow() override;
  // Waits up to kEscapeWaitMs only after an ESC or part of a sequence, to
  // tell a lone ESC key from the start of a function key.
  std::string ReadKey() override;
  void Beep() override;
  // Runs $SHELL (else /bin/sh) on the terminal in its normal modes, waits
  // for it, and returns to the door's modes. Draws nothing afterwards: the
  // door redraws. Throws Failure when no process can be started.
  bool RunShell() override;
  // -1 once the terminal has hung up.
  int PollFd() const override { return input_gone_ ? -1 : in_fd_; }
  void Flush() override;

  static constexpr int kEscapeWaitMs = 30;
  static constexpr std::size_t kFlushAt = 16384;
  // Shorter terminals are taken as this tall.
  static constexpr int kMinimumRows = 3;

  // The SGR sequence for a PC foreground 0-15 on a background 0-7.
  static std::string ColorSequence(int foreground, int background);

 protected:
  void Scrolled() override;

 private:
  TerminalConsole(int in_fd, int out_fd, bool owns);
  void EnterDoorModes();
  void LeaveDoorModes();
  int ScreenRows() const;
  // The terminal's row of a model row: the model's bottom is the terminal's.
  int ScreenRow(int row) const { return row + screen_rows_ - kRows; }
  // False for model rows above a short terminal's top.
  bool Shown(int row) const { return ScreenRow(row) >= 1; }
  std::string RegionSequence() const;
  void FollowResize();
  void Repaint();
  void CursorTo(int row, int column);
  void SyncCursor();
  void FlushWhenFull();
  bool ReadTyped(int wait_ms);

  int in_fd_;
  int out_fd_;
  bool owns_;
  termios normal_{};
  std::string out_;            // what has not been written yet
  bool printing_ = false;      // Print is in progress: nothing is written meanwhile
  int screen_rows_ = kRows;    // the terminal's height
  struct sigaction replaced_resize_ {};
  int term_row_ = 0;           // the model row of the terminal's cursor; 0: not known
  int term_column_ = 0;        // 81: just past the last column
  bool output_gone_ = false;
  bool input_gone_ = false;
  std::string typed_;          // keyboard bytes not yet made into keys
};

}  // namespace platform
