#pragma once

#include <string>
#include <string_view>

namespace platform {

// The sysop's 80 by 25 text screen and keyboard. Rows and columns count
// from 1. Text is in the PC character set; the console translates it for
// display as it needs.
class Console {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  virtual ~Console() = default;

  // Restricts printing and scrolling to rows top..bottom; the cursor keeps
  // its place.
  virtual void SetWindow(int top, int bottom) = 0;
  virtual int Row() const = 0;
  virtual int Column() const = 0;
  virtual void MoveTo(int row, int column) = 0;
  // Foreground 0-15, background 0-7 (higher backgrounds are folded to 0-7).
  virtual void SetColor(int foreground, int background) = 0;
  virtual int Foreground() const = 0;
  virtual int Background() const = 0;
  // Prints at the cursor in the current colour. CR returns to column 1, LF
  // goes down a row (scrolling the window at its bottom), FF clears the
  // window and homes the cursor, BS moves one column left, BEL is ignored.
  // Printing past column 80 wraps to the next row.
  virtual void Print(std::string_view text) = 0;
  // Blanks the current window in the current colour; cursor to its top left.
  virtual void ClearWindow() = 0;
  // The next key without waiting: "" when none, one character, or two
  // characters (NUL and a key code) for F1-F10 and Alt+1.
  virtual std::string ReadKey() = 0;
  virtual void Beep() {}
  // Runs the sysop's shell on this console's terminal and waits for it.
  // Returns false when this console has no terminal to run one on.
  virtual bool RunShell() { return false; }
  // Descriptor to sleep on in poll() while waiting for a key; -1 for none.
  virtual int PollFd() const { return -1; }
  // Sends what the console has held back to the screen. A console may
  // collect a whole listing's drawing; the door sends it before it waits
  // for a key or pauses.
  virtual void Flush() {}
};

// Key codes of the two-character keys ReadKey returns after a NUL.
namespace key {
constexpr char kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64,
               kF7 = 65, kF8 = 66, kF9 = 67, kF10 = 68, kAlt1 = 120;
}  // namespace key

}  // namespace platform
