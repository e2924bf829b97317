#include "street/user_entry.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// The length of a stored name up to its first blank (the padding, or a
// second word) or control byte, which the list would show as a blank: read
// off the record's sixteen bytes from `name`, with nothing to strip.
size_t ShownFirstWord(const char* name) {
  static_assert(records::kNameWidth == 15);
#ifdef __SSE2__
  __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(name));
  __m128i blank_or_control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(' ')), bytes);
  __m128i stops = _mm_or_si128(blank_or_control, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7f)));
  // The field ends after 15 bytes.
  unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(stops)) | (1u << records::kNameWidth);
  return static_cast<size_t>(std::countr_zero(mask));
#else
  size_t end = 0;
  while (end < records::kNameWidth && static_cast<unsigned char>(name[end]) > ' ' && name[end] != 0x7f) ++end;
  return end;
#endif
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

// Copies kPartCopy bytes from `from` (all readable) to `at` and moves `at`
// on by `kept` of them.
void Put(char*& at, const char* from, size_t kept) {
  std::memcpy(at, from, UserEntry::kPartCopy);
  at += kept;
}

}  // namespace

void UserEntry::RenumberFrom(int n) {
  char digits[16];
  digits_ = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
  std::memcpy(number_ + kNumberEnd - digits_, digits, digits_);
  std::memcpy(number_ + kNumberEnd, ". ", 2);
  number_n_ = n;
}

size_t UserEntry::MakeAt(char* to, int n, std::string_view raw) {
  char* at = to;
  auto put = [&](const Part& part) { Put(at, part.bytes, part.size); };
  // The number right-aligned: "    1. ", "   10. ".
  put(red_);
  Number(n);
  number_columns_ = digits_ < 4 ? 7 : digits_ + 3;
  std::memset(at, ' ', 4);
  at += number_columns_ - digits_ - 2;
  Put(at, number_ + kNumberEnd - digits_, digits_ + 2);

  put(green_);
  const char* first = raw.data() + field::kFirstName;
  const char* last = raw.data() + field::kLastName;
  size_t first_size = ShownFirstWord(first), last_size = ShownFirstWord(last);
  Put(at, first, first_size);
  *at++ = ' ';
  Put(at, last, last_size);
  *at++ = ' ';
  name_columns_ = first_size + last_size + 2;

  put(white_);
  size_t columns = number_columns_ + name_columns_;
  Put(at, kDots, columns < kRightColumn - 1 ? kRightColumn - 1 - columns : 0);

  put(levels_[static_cast<size_t>(records::StoredGoodsWhole(raw))]);
  return static_cast<size_t>(at - to);
}

std::array<door::ColoredText, 4> UserEntry::Pieces() const {
  size_t columns = number_columns_ + name_columns_;
  size_t dots = columns < kRightColumn - 1 ? kRightColumn - 1 - columns : 0;
  size_t number_at = red_.size, names_at = number_at + number_columns_ + green_.size;
  size_t dots_at = names_at + name_columns_ + white_.size, level_at = dots_at + dots + cyan_size_;
  auto piece = [&](size_t from, size_t size) { return std::string_view(bytes_ + from, size); };
  return {{{Color::kRed, piece(number_at, number_columns_)},
           {Color::kGreen, piece(names_at, name_columns_)},
           {Color::kWhite, piece(dots_at, dots)},
           {Color::kCyan, piece(level_at, size_ - level_at)}}};
}

}  // namespace street
