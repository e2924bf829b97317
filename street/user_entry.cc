#include "street/user_entry.h"

#include <charconv>
#include <cstring>

#include "records/name_tables.h"
#include "records/player_fields.h"
#include "records/player_record.h"

namespace street {
namespace {

using door::Color;

constexpr size_t kRightColumn = 41;

std::string_view CodeFor(bool graphics, Color color) {
  return graphics ? door::ColorSequence(color) : std::string_view();
}

// A stored name up to its first blank (the padding, or a second word) or
// control byte, which the list would show as a blank: read off the record,
// with nothing to strip.
std::string_view ShownFirstWord(std::string_view raw, size_t offset) {
  const char* field = raw.data() + offset;
  size_t end = 0;
  while (end < records::kNameWidth && static_cast<unsigned char>(field[end]) > ' ' && field[end] != '\x7f') ++end;
  return {field, end};
}

}  // namespace

UserEntry::UserEntry(bool graphics)
    : red_(CodeFor(graphics, Color::kRed)),
      green_(CodeFor(graphics, Color::kGreen)),
      white_(CodeFor(graphics, Color::kWhite)),
      cyan_size_(CodeFor(graphics, Color::kCyan).size()) {
  for (size_t sum = 0; sum < levels_.size(); ++sum) {
    records::Rank rank = records::RankFor(static_cast<double>(sum));
    levels_[sum] = std::string(CodeFor(graphics, Color::kCyan)) + " Level: " + rank.RankName + " (" +
                   std::to_string(rank.Level) + ")";
  }
}

void UserEntry::Put(std::string_view text) {
  std::memcpy(bytes_ + size_, text.data(), text.size());
  size_ += text.size();
}

void UserEntry::Begin(int piece, std::string_view code) {
  Put(code);
  starts_[piece] = size_;
}

void UserEntry::Make(int n, std::string_view raw) {
  size_ = 0;
  // The number right-aligned: "    1. ", "   10. ".
  Begin(0, red_);
  size_t blanks = n < 10 ? 4 : n < 100 ? 3 : n < 1000 ? 2 : 1;
  std::memset(bytes_ + size_, ' ', blanks);
  size_ += blanks;
  size_ = static_cast<size_t>(std::to_chars(bytes_ + size_, bytes_ + sizeof bytes_, n).ptr - bytes_);
  Put(". ");
  End(0);
  Begin(1, green_);
  Put(ShownFirstWord(raw, records::player_field::kFirstName));
  bytes_[size_++] = ' ';
  Put(ShownFirstWord(raw, records::player_field::kLastName));
  bytes_[size_++] = ' ';
  End(1);
  size_t columns = (ends_[0] - starts_[0]) + (ends_[1] - starts_[1]);
  Begin(2, white_);
  if (columns < kRightColumn - 1) {
    std::memset(bytes_ + size_, '.', kRightColumn - 1 - columns);
    size_ += kRightColumn - 1 - columns;
  }
  End(2);
  // Four digits add up to 36 at most; a byte that is no digit counts 0.
  Put(levels_[static_cast<size_t>(records::StoredGoodsSum(raw))]);
  starts_[3] = ends_[2] + cyan_size_;
  End(3);
}

std::array<door::ColoredText, 4> UserEntry::Pieces() const {
  auto piece = [&](int i) { return std::string_view(bytes_ + starts_[i], ends_[i] - starts_[i]); };
  return {{{Color::kRed, piece(0)}, {Color::kGreen, piece(1)}, {Color::kWhite, piece(2)}, {Color::kCyan, piece(3)}}};
}

}  // namespace street
