#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/fd_io.h"

namespace platform {

// The bytes a line has read from its descriptor ahead of the door's reads.
class ReadAhead {
 public:
  // Turns bytes as read into the caller's bytes (a telnet line drops its
  // commands); the plain form keeps them as they are.
  using Receive = std::function<void(std::string_view raw, std::string& bytes)>;

  bool Waiting() const { return next_ < bytes_.size(); }
  // The next byte, 0 to 255; only while Waiting().
  int Take() { return static_cast<unsigned char>(bytes_[next_++]); }
  // Once every byte is taken: one look at what `fd` has waiting, passed
  // through `receive`. Never blocks.
  ReadOutcome ReadMore(int fd, const Receive& receive = nullptr);

 private:
  std::string bytes_;
  std::size_t next_ = 0;
};

}  // namespace platform
