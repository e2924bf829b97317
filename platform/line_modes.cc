/*
 * Switches a terminal to raw mode and puts the saved modes back at most once, with an exit guard
 * armed in between.
 */
#include "platform/line_modes.h"

#include <unistd.h>

#include "platform/terminal_guard.h"

namespace platform {

LineModes::LineModes(int fd) : fd_(fd) {
  if (!isatty(fd) || tcgetattr(fd, &normal_) != 0) return;
  termios raw = normal_;
  cfmakeraw(&raw);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Armed before the switch, so a signal between the two calls still finds the saved modes.
  ArmLineModesGuard(fd, normal_);
  if (tcsetattr(fd, TCSANOW, &raw) != 0) {
    DisarmLineModesGuard();
    return;
  }
  raw_ = true;
}

void LineModes::Restore() {
  if (!raw_) return;
  raw_ = false;
  // Fails harmlessly on a terminal that has hung up.
  tcsetattr(fd_, TCSANOW, &normal_);
  DisarmLineModesGuard();
}

}  // namespace platform
