#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace door {

// What has been sent of the current line. A piece sent many times in a row
// (a search's progress dot after dot, each with its colour) is kept once
// with its count, so that a long row of them costs no memory.
class SentLine {
 public:
  // Adds `color` followed by `text` as one piece.
  void Add(std::string_view color, std::string_view text) { AddRepeated(color, text, 1); }
  // Add `times` times.
  void AddRepeated(std::string_view color, std::string_view text, std::size_t times) {
    if (times == 0 || (color.empty() && text.empty())) return;
    if (!LastIs(color, text)) {
      AddNew(color, text, times);
      return;
    }
    repeats_ += times;
    columns_ += text.size() * times;
  }
  void Clear() {
    size_ = 0;
    last_ = 0;
    repeats_ = 0;
    columns_ = 0;
  }
  // Every piece since the last Clear, in order.
  std::string Text() const;
  // The same into `all`, whose room is kept.
  void TextInto(std::string& all) const;
  // The columns the line's text takes, without its colours.
  std::size_t Columns() const { return columns_; }

 private:
  // Whether the last piece is `color` followed by `text`.
  bool LastIs(std::string_view color, std::string_view text) const {
    // Most pieces differ from the last in their size: no bytes are compared.
    if (repeats_ == 0 || size_ - last_ != color.size() + text.size()) return false;
    const char* last = bytes_.get() + last_;
    return (color.empty() || std::memcmp(last, color.data(), color.size()) == 0) &&
           (text.empty() || std::memcmp(last + color.size(), text.data(), text.size()) == 0);
  }
  // A piece other than the last, `times` times.
  void AddNew(std::string_view color, std::string_view text, std::size_t times);
  // Room for `more` bytes after the first `size_`.
  void Reserve(std::size_t more);

  // Every piece but the last one's repeats: the last piece, from `last_`
  // on, stands in them once however often it was sent. A buffer of its
  // own, kept from line to line: a prompt's pieces are copied and no more.
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0, capacity_ = 0;
  std::size_t last_ = 0;
  std::size_t repeats_ = 0;
  std::size_t columns_ = 0;
};

}  // namespace door
