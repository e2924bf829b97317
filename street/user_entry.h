#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "door/output.h"

namespace street {

// One entry of the user list, made from its stored record: "    n. " in red,
// the first word of each name in green, the dots to column 40 in white and
// " Level: Rank (level)" in cyan, each piece after its colour's sequence
// (none without graphics).
class UserEntry {
 public:
  explicit UserEntry(bool graphics);

  // Makes entry `n` of the 70-byte record `raw`; what Bytes and Pieces
  // give stays until the next Make.
  void Make(int n, std::string_view raw);
  // The entry as the caller gets it, without its line end.
  std::string_view Bytes() const { return {bytes_, size_}; }
  // The four pieces in their colours, for SendColoredLine.
  std::array<door::ColoredText, 4> Pieces() const;

 private:
  void Put(std::string_view text);
  // Puts the sequence of piece `piece`; its text follows.
  void Begin(int piece, std::string_view code);
  void End(int piece) { ends_[piece] = size_; }

  std::string_view red_, green_, white_;
  size_t cyan_size_;
  // " Level: Rank (level)" after the cyan sequence, for each sum of four
  // digits.
  std::array<std::string, 37> levels_;
  // The most an entry takes: four sequences, a ten-digit number, two names
  // of 15, 40 dots and the longest rank.
  char bytes_[256];
  size_t size_ = 0;
  size_t starts_[4] = {}, ends_[4] = {};
};

}  // namespace street
