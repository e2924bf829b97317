#include "daily/journal_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace daily {

namespace {
// Read at a time: room for two whole frames of items (32 KB each and their
// last item), so that the second is not moved to the front to be read
// whole.
constexpr size_t kRoom = 72 * 1024;
}  // namespace

bool JournalReader::Hold(size_t size) {
  while (held_ - next_ < size) {
    const long long end = offset_ + static_cast<long long>(held_);
    if (end >= to_) return false;
    // What is held moves to the front; the buffer grows only for a frame
    // larger than it.
    const size_t rest = held_ - next_;
    const size_t target = std::max(size, kRoom);
    if (room_ < target) {
      std::unique_ptr<char[]> larger(new char[target]);
      if (rest > 0) std::memcpy(larger.get(), buffer_.get() + next_, rest);
      buffer_ = std::move(larger);
      room_ = target;
    } else if (rest > 0 && next_ > 0) {
      std::memmove(buffer_.get(), buffer_.get() + next_, rest);
    }
    offset_ += static_cast<long long>(next_);
    held_ = rest;
    next_ = 0;
    const auto want = static_cast<size_t>(std::min(static_cast<long long>(target - held_), to_ - end));
    const size_t got = platform::ReadUpTo(io_, handle_, buffer_.get() + held_, want, static_cast<off_t>(end));
    held_ += got;
    // The journal is shorter than it was: what is left is all there is.
    if (got == 0) to_ = end;
  }
  return true;
}

std::optional<std::string_view> JournalReader::Line() {
  size_t searched = next_;
  for (;;) {
    const void* found = held_ > searched ? std::memchr(buffer_.get() + searched, '\n', held_ - searched) : nullptr;
    if (found != nullptr) {
      const auto end = static_cast<size_t>(static_cast<const char*>(found) - buffer_.get());
      std::string_view line(buffer_.get() + next_, end - next_);
      next_ = end + 1;
      return line;
    }
    const size_t held = held_ - next_;
    if (!Hold(held + 1)) return std::nullopt;
    searched = next_ + held;
  }
}

std::optional<std::string_view> JournalReader::Bytes(size_t size) {
  if (!Hold(size)) return std::nullopt;
  if (size == 0) return std::string_view();
  std::string_view bytes(buffer_.get() + next_, size);
  next_ += size;
  return bytes;
}

bool JournalReader::Skip(long long size) {
  const auto held = static_cast<long long>(held_ - next_);
  if (size <= held) {
    next_ += static_cast<size_t>(size);
    return true;
  }
  if (at() + size > to_) return false;
  offset_ = at() + size;
  held_ = next_ = 0;
  return true;
}

}  // namespace daily
