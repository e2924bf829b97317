#pragma once

#include <vector>

#include "platform/waiter.h"

namespace platform {

// Idles in poll() on the caller's line and the local keyboard, so a
// waiting door uses no processor time.
class PollWaiter : public Waiter {
 public:
  // Descriptors of -1 are left out (a line or console without one).
  explicit PollWaiter(std::vector<int> fds = {});
  // Adds a descriptor made later (the caller's line is opened after start).
  void Watch(int fd);

  // Returns when a descriptor has input, a signal arrives, or the time is
  // up; with no descriptors it just sleeps. A descriptor that reports a
  // hang-up or an error is left out from then on, since poll() would
  // otherwise return at once forever; its owner notices the loss itself.
  void WaitForInput(int milliseconds) override;

  // The descriptors still waited on.
  const std::vector<int>& Watched() const { return fds_; }

 private:
  std::vector<int> fds_;
};

}  // namespace platform
