#pragma once

#include <array>
#include <cstddef>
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
  void Make(int n, std::string_view raw) { size_ = MakeAt(bytes_, n, raw); }
  // The entry as the caller gets it, without its line end.
  std::string_view Bytes() const { return {bytes_, size_}; }
  // The four pieces in their colours, for SendColoredLine.
  std::array<door::ColoredText, 4> Pieces() const;

  // Every part of an entry is copied in one copy of at most this many
  // bytes (a size known when compiled, so no call) and the entry's end
  // moved on by the part's own size: a list of thousands of entries makes
  // each of them in a few dozen instructions.
  static constexpr size_t kPartCopy = 48;

  // The bytes MakeAt may write, the padding of its copies included.
  static constexpr size_t kRoom = 160 + kPartCopy;
  // Makes the entry's bytes at `to` (kRoom bytes) and returns their size;
  // Bytes and Pieces stay those of the last Make only until then.
  size_t MakeAt(char* to, int n, std::string_view raw);

 private:
  // A part of an entry kept ready, padded to kPartCopy bytes.
  struct Part {
    char bytes[kPartCopy] = {};
    size_t size = 0;
  };
  static Part MakePart(std::string_view text);

  // Sets number_ to `n`: one more than the last is counted on in place, as
  // a list numbers its entries one after another.
  void Number(int n) {
    char& last = number_[kNumberEnd - 1];
    if (n > 1 && n == number_n_ + 1 && last != '9') {
      ++last;
      number_n_ = n;
      return;
    }
    RenumberFrom(n);
  }
  // Number's carry, or a number out of turn: its digits written out whole.
  void RenumberFrom(int n);

  // The red sequence and the four blanks a number may stand after; the
  // white sequence and the dots that may follow the names.
  Part lead_, dots_;
  size_t red_size_, green_size_, white_size_;
  // The digits of the last number, ending at kNumberEnd, then ". " and the
  // green sequence of the names.
  static constexpr size_t kNumberEnd = 16;
  char number_[kNumberEnd + kPartCopy] = {};
  size_t digits_ = 0;
  int number_n_ = 0;
  size_t cyan_size_;
  // The cyan sequence and " Level: Rank (level)", for each sum of four digits.
  std::array<Part, 37> levels_;
  // The columns of the number's piece and of the names' piece of the last
  // entry made, from which Pieces finds all four.
  size_t number_columns_ = 0, name_columns_ = 0;
  // The longest entry (four sequences, a ten-digit number, two names of 15,
  // 40 dots and the longest rank) and room for the last copy's padding.
  char bytes_[kRoom];
  size_t size_ = 0;
};

}  // namespace street
