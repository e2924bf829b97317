/*
 * Builds a line of the user list by laying prepared parts and the record's name bytes one after
 * another. The constructor makes what does not depend on the record: blanks, dots and a level text
 * for each possible sum. MakeAt copies blocks of fixed size and steps on by the useful part only,
 * so each block overwrites the surplus of the one before. It also keeps the column counts from
 * which Pieces works out where the colours begin, so Pieces belongs directly after Make.
 */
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

// The column where the level text starts; the number, names and dots fill the 40 before it.
constexpr size_t kRightColumn = 41;
// A name is read from its record in one copy, what follows the field
// included.
static_assert(field::kFirstName + UserEntry::kPartCopy <= records::kPlayerRecordLength &&
              field::kLastName + UserEntry::kPartCopy <= records::kPlayerRecordLength);

// Without graphics the sequence is empty and its size 0, so the same copying and offsets serve
// both kinds of caller.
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
  // The smaller of a byte and a blank equals the byte only when the byte is no greater than a
  // blank. The comparison is unsigned, so bytes from 0x80 up count as letters.
  __m128i blank_or_control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(' ')), bytes);
  __m128i stops = _mm_or_si128(blank_or_control, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7f)));
  // The field ends after 15 bytes.
  unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(stops)) | (1u << records::kNameWidth);
  // The bit set for the field's end keeps the mask from being zero and limits the result to 15.
  // "Ann" followed by blanks gives 3.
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
  // A longer text would overrun the part's bytes. Shorter ones keep the zero padding, so a full
  // kPartCopy bytes can be read from every part.
  if (text.size() > kPartCopy) throw std::length_error("user list: a part of an entry is longer than its copy");
  if (!text.empty()) std::memcpy(part.bytes, text.data(), text.size());
  part.size = text.size();
  return part;
}

UserEntry::UserEntry(bool graphics)
    : lead_(MakePart(std::string(CodeFor(graphics, Color::kRed)) + "    ")),
      dots_(MakePart(std::string(CodeFor(graphics, Color::kWhite)) + std::string(kRightColumn - 1, '.'))),
      red_size_(CodeFor(graphics, Color::kRed).size()),
      green_size_(CodeFor(graphics, Color::kGreen).size()),
      white_size_(CodeFor(graphics, Color::kWhite).size()),
      cyan_size_(CodeFor(graphics, Color::kCyan).size()) {
  std::string_view green = CodeFor(graphics, Color::kGreen);
  if (kNumberEnd + 2 + green.size() > sizeof number_) throw std::length_error("user list: the names' colour is too long");
  std::memcpy(number_ + kNumberEnd, ". ", 2);
  if (!green.empty()) std::memcpy(number_ + kNumberEnd + 2, green.data(), green.size());
  // Four digits add up to at most 36, hence 37 entries from 0.
  for (size_t sum = 0; sum < levels_.size(); ++sum) {
    records::Rank rank = records::RankFor(static_cast<double>(sum));
    levels_[sum] = MakePart(std::string(CodeFor(graphics, Color::kCyan)) + " Level: " + rank.RankName + " (" +
                            std::to_string(rank.Level) + ")");
  }
}

namespace {

// Copies `copied` bytes from `from` (all readable) to `at` and moves `at`
// on by `kept` of them.
template <size_t copied>
void Put(char*& at, const char* from, size_t kept) {
  // The size is fixed by the template, so `at` needs room for all `copied` bytes even when few are
  // kept.
  std::memcpy(at, from, copied);
  at += kept;
}

}  // namespace

void UserEntry::RenumberFrom(int n) {
  char digits[16];
  digits_ = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
  // Written to end at kNumberEnd, where ". " already stands: for 10 the digits land at 14 and 15.
  std::memcpy(number_ + kNumberEnd - digits_, digits, digits_);
  number_n_ = n;
}

// `raw` must hold a whole record, as the copies read past the name fields, and `to` must have
// kRoom bytes for the surplus of the last copy.
size_t UserEntry::MakeAt(char* to, int n, std::string_view raw) {
  static_assert(kPartCopy >= 32 && kNumberEnd >= 10 && kNumberEnd + 32 <= sizeof number_);
  char* at = to;
  // The number right-aligned after its blanks: "    1. ", "   10. ".
  Number(n);
  // Up to four digits take seven columns with ". "; longer numbers keep one blank in front, so
  // 12345 takes eight.
  number_columns_ = digits_ < 4 ? 7 : digits_ + 3;
  Put<16>(at, lead_.bytes, red_size_ + number_columns_ - digits_ - 2);
  Put<32>(at, number_ + kNumberEnd - digits_, digits_ + 2 + green_size_);

  const char* first = raw.data() + field::kFirstName;
  const char* last = raw.data() + field::kLastName;
  size_t first_size = ShownFirstWord(first), last_size = ShownFirstWord(last);
  Put<16>(at, first, first_size);
  *at++ = ' ';
  Put<16>(at, last, last_size);
  *at++ = ' ';
  name_columns_ = first_size + last_size + 2;

  size_t columns = number_columns_ + name_columns_;
  // Entry 1 with names of three letters each uses 7 + 8 columns and gets 25 dots. When number and
  // names already fill 40 columns there are none, but the colour sequence stays.
  Put<kPartCopy>(at, dots_.bytes, white_size_ + (columns < kRightColumn - 1 ? kRightColumn - 1 - columns : 0));

  // The sum is used directly as the index, so it must lie between 0 and 36.
  const Part& level = levels_[static_cast<size_t>(records::StoredGoodsWhole(raw))];
  Put<kPartCopy>(at, level.bytes, level.size);
  return static_cast<size_t>(at - to);
}

std::array<door::ColoredText, 4> UserEntry::Pieces() const {
  size_t columns = number_columns_ + name_columns_;
  size_t dots = columns < kRightColumn - 1 ? kRightColumn - 1 - columns : 0;
  // Each start skips the colour sequence before its piece, because the pieces carry their colour
  // separately. The views point into bytes_ and change with the next Make.
  size_t number_at = red_size_, names_at = number_at + number_columns_ + green_size_;
  size_t dots_at = names_at + name_columns_ + white_size_, level_at = dots_at + dots + cyan_size_;
  auto piece = [&](size_t from, size_t size) { return std::string_view(bytes_ + from, size); };
  return {{{Color::kRed, piece(number_at, number_columns_)},
           {Color::kGreen, piece(names_at, name_columns_)},
           {Color::kWhite, piece(dots_at, dots)},
           {Color::kCyan, piece(level_at, size_ - level_at)}}};
}

}  // namespace street
