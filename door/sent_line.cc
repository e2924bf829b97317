/*
 * Stores the pieces of the current line in one growing buffer, with the last piece held once
 * beside its repeat count. AddNew writes the pending repeats out before it appends a different
 * piece, while TextInto expands them only in the copy it hands back.
 */
#include "door/sent_line.h"

#include <algorithm>

namespace door {

void SentLine::Reserve(std::size_t more) {
  if (capacity_ - size_ >= more) return;
  // At least doubling the room keeps the copying small over many additions.
  std::size_t capacity = std::max({2 * capacity_, size_ + more, std::size_t{256}});
  auto larger = std::make_unique_for_overwrite<char[]>(capacity);
  if (size_ > 0) std::memcpy(larger.get(), bytes_.get(), size_);
  bytes_ = std::move(larger);
  capacity_ = capacity;
}

void SentLine::AddNew(std::string_view color, std::string_view text, std::size_t times) {
  std::size_t last_size = size_ - last_;
  // After "c." three times the buffer holds 2 bytes; two more copies make it 6, and the new piece
  // starts there. Reserve must come first, as it may move the bytes being copied.
  if (repeats_ > 1) {
    Reserve(last_size * (repeats_ - 1));
    for (; repeats_ > 1; --repeats_) {
      std::memcpy(bytes_.get() + size_, bytes_.get() + last_, last_size);
      size_ += last_size;
    }
  }
  Reserve(color.size() + text.size());
  last_ = size_;
  if (!color.empty()) std::memcpy(bytes_.get() + size_, color.data(), color.size());
  size_ += color.size();
  if (!text.empty()) std::memcpy(bytes_.get() + size_, text.data(), text.size());
  size_ += text.size();
  repeats_ = times;
  columns_ += text.size() * times;
}

void SentLine::TextInto(std::string& all) const {
  std::string_view held(bytes_.get(), size_);
  std::string_view last = held.substr(last_);
  all.clear();
  if (size_ == 0) return;
  all.reserve(size_ + (repeats_ > 1 ? last.size() * (repeats_ - 1) : 0));
  all += held;
  for (std::size_t i = 1; i < repeats_; ++i) all += last;
}

std::string SentLine::Text() const {
  std::string all;
  TextInto(all);
  return all;
}

}  // namespace door
