#include "daily/journal_reader.h"

#include <algorithm>

namespace daily {

namespace {
constexpr long long kPiece = 64 * 1024;
}  // namespace

bool JournalReader::Hold(size_t size) {
  while (buffer_.size() - next_ < size) {
    const long long end = offset_ + static_cast<long long>(buffer_.size());
    if (end >= to_) return false;
    buffer_.erase(0, next_);
    offset_ += static_cast<long long>(next_);
    next_ = 0;
    const size_t held = buffer_.size();
    const auto want = static_cast<size_t>(std::min(std::max(kPiece, static_cast<long long>(size - held)), to_ - end));
    buffer_.resize(held + want);
    size_t got = 0;
    while (got < want) {
      size_t some = io_.ReadSome(handle_, buffer_.data() + held + got, want - got, static_cast<off_t>(end) + static_cast<off_t>(got));
      if (some == 0) break;
      got += some;
    }
    buffer_.resize(held + got);
    // The journal is shorter than it was: what is left is all there is.
    if (got == 0) to_ = end;
  }
  return true;
}

std::optional<std::string_view> JournalReader::Line() {
  size_t searched = next_;
  for (;;) {
    size_t end = buffer_.find('\n', searched);
    if (end != std::string::npos) {
      std::string_view line = std::string_view(buffer_).substr(next_, end - next_);
      next_ = end + 1;
      return line;
    }
    const size_t held = buffer_.size() - next_;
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
  const auto held = static_cast<long long>(buffer_.size() - next_);
  if (size <= held) {
    next_ += static_cast<size_t>(size);
    return true;
  }
  if (at() + size > to_) return false;
  offset_ = at() + size;
  buffer_.clear();
  next_ = 0;
  return true;
}

}  // namespace daily
