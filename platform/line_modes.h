#pragma once

#include <termios.h>

namespace platform {

// Raw mode for a caller who is on a terminal (a pseudo-terminal a BBS hands
// over, or the sysop's own shell): no echo, no line editing, no signals from
// keys, no CR/LF translation either way. The terminal's own modes come back
// on Restore, on destruction, at exit and on the fatal signals. On anything
// that is not a terminal it does nothing.
class LineModes {
 public:
  explicit LineModes(int fd);
  ~LineModes() { Restore(); }
  LineModes(const LineModes&) = delete;
  LineModes& operator=(const LineModes&) = delete;

  // True while the terminal is in the door's raw mode.
  bool Raw() const { return raw_; }
  void Restore();

 private:
  int fd_;
  bool raw_ = false;
  termios normal_{};
};

}  // namespace platform
