#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace door {

// What has been sent of the current line. A piece sent many times in a row
// (a search's progress dot after dot, each with its colour) is kept once
// with its count, so that a long row of them costs no memory.
class SentLine {
 public:
  // Adds `color` followed by `text` as one piece.
  void Add(std::string_view color, std::string_view text);
  // Add `times` times.
  void AddRepeated(std::string_view color, std::string_view text, std::size_t times);
  void Clear() {
    text_.clear();
    piece_.clear();
    repeats_ = 0;
    columns_ = 0;
  }
  // Every piece since the last Clear, in order.
  std::string Text() const;
  // The columns the line's text takes, without its colours.
  std::size_t Columns() const { return columns_; }

 private:
  std::string text_;  // everything before the last row of equal pieces
  std::string piece_;
  std::size_t repeats_ = 0;
  std::size_t columns_ = 0;
};

}  // namespace door
