/*
 * Waits in poll() on a list of descriptors that shrinks as they hang up or fail, and sleeps for
 * the given time once the list is empty.
 */
#include "platform/poll_waiter.h"

#include <poll.h>

#include <algorithm>
#include <ctime>

namespace platform {

PollWaiter::PollWaiter(std::vector<int> fds) : fds_(std::move(fds)) { std::erase(fds_, -1); }

void PollWaiter::Watch(int fd) {
  if (fd >= 0 && std::find(fds_.begin(), fds_.end(), fd) == fds_.end()) fds_.push_back(fd);
}

void PollWaiter::WaitForInput(int milliseconds) {
  // A negative time would make poll() wait without limit.
  milliseconds = std::max(milliseconds, 0);
  if (fds_.empty()) {
    // 2500 milliseconds become 2 seconds and 500'000'000 nanoseconds.
    timespec pause{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1'000'000};
    nanosleep(&pause, nullptr);  // an interrupting signal ends the wait early
    return;
  }
  std::vector<pollfd> polled;
  for (int fd : fds_) polled.push_back({fd, POLLIN, 0});
  if (poll(polled.data(), polled.size(), milliseconds) <= 0) return;
  for (const pollfd& p : polled) {
    if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) std::erase(fds_, p.fd);
  }
}

}  // namespace platform
