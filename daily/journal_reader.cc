#include "daily/journal_reader.h"

#include <algorithm>
#include <cstring>

namespace daily {

namespace {
constexpr long long kPiece = 64 * 1024;
}  // namespace

bool JournalReader::Hold(size_t size) {
  while (held_ - next_ < size) {
    const long long end = offset_ + static_cast<long long>(held_);
    if (end >= to_) return false;
    // What is held moves to the front; the buffer grows only for a frame
    // larger than it, and is never filled but by reading.
    std::memmove(buffer_.data(), buffer_.data() + next_, held_ - next_);
    offset_ += static_cast<long long>(next_);
    held_ -= next_;
    next_ = 0;
    // A piece at a time, or what a larger frame needs.
    const auto target = std::max(static_cast<long long>(size), kPiece);
    const auto want = static_cast<size_t>(std::min(target - static_cast<long long>(held_), to_ - end));
    // Room for a piece and the rest of a frame begun in it, taken once: a
    // string grown a little doubles.
    if (buffer_.empty()) buffer_.reserve(kPiece + 8 * 1024);
    if (buffer_.size() < held_ + want) buffer_.resize(held_ + want);
    size_t got = 0;
    while (got < want) {
      size_t some = io_.ReadSome(handle_, buffer_.data() + held_ + got, want - got, static_cast<off_t>(end) + static_cast<off_t>(got));
      if (some == 0) break;
      got += some;
    }
    held_ += got;
    // The journal is shorter than it was: what is left is all there is.
    if (got == 0) to_ = end;
  }
  return true;
}

std::optional<std::string_view> JournalReader::Line() {
  size_t searched = next_;
  for (;;) {
    const void* found = std::memchr(buffer_.data() + searched, '\n', held_ - searched);
    if (found != nullptr) {
      const auto end = static_cast<size_t>(static_cast<const char*>(found) - buffer_.data());
      std::string_view line = std::string_view(buffer_).substr(next_, end - next_);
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
  std::string_view bytes = std::string_view(buffer_).substr(next_, size);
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
