#include "street/user_entry.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "records/name_tables.h"
#include "records/player_fields.h"
#include "records/player_record.h"

namespace street {
namespace {

using door::Color;
namespace field = records::player_field;

constexpr size_t kRightColumn = 41;
constexpr char kDots[] = "................................................";
static_assert(sizeof kDots > UserEntry::kPartCopy && kRightColumn - 1 <= UserEntry::kPartCopy);
// A name is read from its record in one copy, what follows the field
// included.
static_assert(field::kFirstName + UserEntry::kPartCopy <= records::kPlayerRecordLength &&
              field::kLastName + UserEntry::kPartCopy <= records::kPlayerRecordLength);

std::string_view CodeFor(bool graphics, Color color) {
  return graphics ? door::ColorSequence(color) : std::string_view();
}

typedef unsigned char Bytes16 __attribute__((vector_size(16)));

// The length of a stored name up to its first blank (the padding, or a
// second word) or control byte, which the list would show as a blank: read
// off the record's sixteen bytes from `name`, with nothing to strip.
size_t ShownFirstWord(const char* name) {
  Bytes16 bytes;
  std::memcpy(&bytes, name, 16);
  Bytes16 stops = reinterpret_cast<Bytes16>((bytes <= ' ') | (bytes == 0x7f));
  std::uint64_t low, high;
  std::memcpy(&low, &stops, 8);
  std::memcpy(&high, reinterpret_cast<const char*>(&stops) + 8, 8);
  static_assert(records::kNameWidth == 15);
  if constexpr (std::endian::native == std::endian::little) {
    high |= std::uint64_t{0xff} << 56;  // the field ends after 15 bytes
    return low != 0 ? static_cast<size_t>(std::countr_zero(low)) / 8
                    : 8 + static_cast<size_t>(std::countr_zero(high)) / 8;
  } else {
    size_t end = 0;
    while (end < records::kNameWidth && stops[end] == 0) ++end;
    return end;
  }
}

}  // namespace

UserEntry::Part UserEntry::MakePart(std::string_view text) {
  Part part;
  if (text.size() > kPartCopy) throw std::length_error("user list: a part of an entry is longer than its copy");
  if (!text.empty()) std::memcpy(part.bytes, text.data(), text.size());
  part.size = text.size();
  return part;
}

UserEntry::UserEntry(bool graphics)
    : red_(MakePart(CodeFor(graphics, Color::kRed))),
      green_(MakePart(CodeFor(graphics, Color::kGreen))),
      white_(MakePart(CodeFor(graphics, Color::kWhite))),
      cyan_size_(CodeFor(graphics, Color::kCyan).size()) {
  for (size_t sum = 0; sum < levels_.size(); ++sum) {
    records::Rank rank = records::RankFor(static_cast<double>(sum));
    levels_[sum] = MakePart(std::string(CodeFor(graphics, Color::kCyan)) + " Level: " + rank.RankName + " (" +
                            std::to_string(rank.Level) + ")");
  }
}

namespace {

// Copies kPartCopy bytes from `from` (all readable) to `to` and keeps
// `size` of them.
void Put(char* to, size_t& size, const char* from, size_t kept) {
  std::memcpy(to + size, from, UserEntry::kPartCopy);
  size += kept;
}

}  // namespace

void UserEntry::Number(int n) {
  if (n > 1 && n == number_n_ + 1) {
    size_t at = kNumberEnd;
    for (;;) {
      if (--at < kNumberEnd - digits_) {
        number_[at] = '1';
        ++digits_;
        break;
      }
      if (number_[at] != '9') {
        ++number_[at];
        break;
      }
      number_[at] = '0';
    }
  } else {
    char digits[16];
    digits_ = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
    std::memcpy(number_ + kNumberEnd - digits_, digits, digits_);
    std::memcpy(number_ + kNumberEnd, ". ", 2);
  }
  number_n_ = n;
}

size_t UserEntry::MakeAt(char* to, int n, std::string_view raw) {
  size_t size = 0;
  auto put = [&](const Part& part) { Put(to, size, part.bytes, part.size); };
  // The number right-aligned: "    1. ", "   10. ".
  put(red_);
  starts_[0] = size;
  std::memset(to + size, ' ', 4);
  Number(n);
  size += digits_ < 4 ? 5 - digits_ : 1;
  Put(to, size, number_ + kNumberEnd - digits_, digits_ + 2);
  ends_[0] = size;

  put(green_);
  starts_[1] = size;
  Put(to, size, raw.data() + field::kFirstName, ShownFirstWord(raw.data() + field::kFirstName));
  to[size++] = ' ';
  Put(to, size, raw.data() + field::kLastName, ShownFirstWord(raw.data() + field::kLastName));
  to[size++] = ' ';
  ends_[1] = size;

  put(white_);
  starts_[2] = size;
  size_t columns = (ends_[0] - starts_[0]) + (ends_[1] - starts_[1]);
  Put(to, size, kDots, columns < kRightColumn - 1 ? kRightColumn - 1 - columns : 0);
  ends_[2] = size;

  starts_[3] = size + cyan_size_;
  put(levels_[static_cast<size_t>(records::StoredGoodsWhole(raw))]);
  ends_[3] = size;
  return size;
}

std::array<door::ColoredText, 4> UserEntry::Pieces() const {
  auto piece = [&](int i) { return std::string_view(bytes_ + starts_[i], ends_[i] - starts_[i]); };
  return {{{Color::kRed, piece(0)}, {Color::kGreen, piece(1)}, {Color::kWhite, piece(2)}, {Color::kCyan, piece(3)}}};
}

}  // namespace street
