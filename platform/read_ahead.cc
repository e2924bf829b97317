/*
 * Refills an emptied buffer with at most 512 raw bytes per call; a receive that drops them all
 * gives kData with nothing Waiting.
 */
#include "platform/read_ahead.h"

namespace platform {

ReadOutcome ReadAhead::ReadMore(int fd, const Receive& receive) {
  if (Waiting()) return ReadOutcome::kData;
  bytes_.clear();
  next_ = 0;
  char raw[512];
  std::size_t count = 0;
  ReadOutcome outcome = ReadWaiting(fd, raw, sizeof raw, count);
  if (outcome != ReadOutcome::kData) return outcome;
  if (receive) {
    receive(std::string_view(raw, count), bytes_);
  } else {
    bytes_.assign(raw, count);
  }
  return outcome;
}

}  // namespace platform
