/*
 * Hands out lines as spans into one buffer, which Fill tops up from the file when no line end is
 * left in it. next_ moves past what is given, while searched_ keeps a long line from being scanned
 * again after each read. A span is good only until the next call, since Fill may move or replace
 * the bytes under it.
 */
#include "platform/text_line_reader.h"

#include <string.h>

#include <algorithm>
#include <cstring>

namespace platform {

bool TextLineReader::Fill() {
  if (ended_ || !file_.open()) return false;
  size_t kept = held_ - next_;
  // A full piece must fit behind the kept bytes; size_ starts at 0, so the first call allocates
  // here too.
  if (size_ - kept < kPiece) {
    // A line longer than what is held: a larger buffer, kept from then on.
    size_t size = std::max(2 * size_, kept + kPiece);
    auto larger = std::make_unique_for_overwrite<char[]>(size + kReadPast);
    if (kept > 0) std::memcpy(larger.get(), buffer_.get() + next_, kept);
    buffer_ = std::move(larger);
    size_ = size;
  } else if (next_ > 0 && kept > 0) {
    std::memmove(buffer_.get(), buffer_.get() + next_, kept);
  }
  // searched_ counts from the buffer's start and shifts with the bytes, before next_ is cleared.
  searched_ -= next_;
  next_ = 0;
  held_ = kept;
  size_t got = io_.ReadSome(file_, buffer_.get() + held_, kPiece, offset_);
  held_ += got;
  offset_ += static_cast<off_t>(got);
  if (got == 0) ended_ = true;
  return got > 0;
}

bool TextLineReader::Next(std::span<char>& line) {
  char* end = nullptr;
  for (;;) {
    if (searched_ < held_) {
      end = static_cast<char*>(std::memchr(buffer_.get() + searched_, '\n', held_ - searched_));
      if (end != nullptr) break;
      searched_ = held_;
    }
    if (!Fill()) {
      if (next_ >= held_) return false;
      end = buffer_.get() + held_;
      break;
    }
  }
  char* start = buffer_.get() + next_;
  size_t at = static_cast<size_t>(end - buffer_.get());
  // A last line without LF has nothing to step over.
  next_ = searched_ = at < held_ ? at + 1 : at;
  line = std::span<char>(start, end);
  if (!line.empty() && line.back() == '\r') line = line.first(line.size() - 1);
  return true;
}

bool TextLineReader::NextLines(std::span<char>& lines) {
  std::span<char> first;
  if (!Next(first)) return false;
  // Next may have moved what was held to the front of the buffer.
  size_t start = static_cast<size_t>(first.data() - buffer_.get());
  // Takes everything up to the last LF held; an unfinished line stays for the next call.
  if (held_ > next_) {
    auto* last = static_cast<char*>(memrchr(buffer_.get() + next_, '\n', held_ - next_));
    if (last != nullptr) next_ = searched_ = static_cast<size_t>(last - buffer_.get()) + 1;
  }
  lines = std::span<char>(buffer_.get() + start, buffer_.get() + next_);
  return true;
}

bool TextLineReader::Next(std::string& line) {
  std::span<char> in_place;
  if (!Next(in_place)) return false;
  line.assign(in_place.data(), in_place.size());
  return true;
}

}  // namespace platform
