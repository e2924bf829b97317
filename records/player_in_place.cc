#include "records/player_in_place.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/display_name.h"
#include "records/player_fields.h"

namespace records {
namespace {

// A blank, or a control byte, which reads as one; by table, as every
// changed record's names go through it.
constexpr auto kReadsAsBlank = [] {
  std::array<bool, 256> blank{};
  for (int byte = 0; byte < 256; ++byte) blank[byte] = byte == ' ' || byte < 32 || byte == 127;
  return blank;
}();

bool ReadsAsBlank(char c) { return kReadsAsBlank[static_cast<unsigned char>(c)]; }

static_assert(kNameWidth == 15, "a name is looked at in two words of 8 bytes");

// Eight bytes from `at`, the first lowest.
std::uint64_t Word(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// A bit for each of the 8 bytes of `word` that reads as a blank, the first
// lowest: below 33 or 127, each byte alone, with no carry between bytes.
unsigned BlankBits(std::uint64_t word) {
  constexpr std::uint64_t kHigh = 0x8080808080808080, kLow = 0x7f7f7f7f7f7f7f7f;
  const std::uint64_t low = word & kLow;
  const std::uint64_t printable = (low + 0x5f5f5f5f5f5f5f5f) & kHigh;  // 33 or more
  const std::uint64_t del = (low + 0x0101010101010101) & kHigh;         // 127
  const std::uint64_t blank = ~word & (~printable | del) & kHigh;
  // Gathers the 8 high bits into the top byte.
  return static_cast<unsigned>(((blank >> 7) * 0x0102040810204080) >> 56);
}

// A bit for each byte of the name at `name` that reads as a blank.
unsigned NameBlanks(const char* name) { return BlankBits(Word(name)) | (BlankBits(Word(name + 7)) << 7); }

// Whether the blanks `bits` of a name are none, or all of it from the
// first on: letters, then blanks to the end.
bool LettersThenBlanks(unsigned bits) { return bits == 0 || bits + (bits & (~bits + 1)) == 1u << kNameWidth; }

void FreeOfSpaces(std::string& raw, size_t offset) {
  // Nearly every name is letters, then blanks to the end: nothing moves.
  if (LettersThenBlanks(NameBlanks(raw.data() + offset))) return;
  char letters[kNameWidth];
  size_t kept = 0;
  for (size_t i = 0; i < kNameWidth; ++i) {
    char c = raw[offset + i];
    if (!ReadsAsBlank(c)) letters[kept++] = c;
  }
  raw.replace(offset, kept, letters, kept);
  raw.replace(offset + kept, kNameWidth - kept, kNameWidth - kept, ' ');
}

std::string Letters(std::string_view raw, size_t offset) {
  if (raw.size() >= offset + kNameWidth) {
    const unsigned blanks = NameBlanks(raw.data() + offset);
    if (LettersThenBlanks(blanks))
      return std::string(raw.substr(offset, blanks == 0 ? kNameWidth : static_cast<size_t>(std::countr_zero(blanks))));
  }
  char letters[kNameWidth];
  size_t kept = 0;
  for (char c : raw.substr(offset, kNameWidth))
    if (!ReadsAsBlank(c)) letters[kept++] = c;
  return std::string(letters, kept);
}

}  // namespace

void FreeStoredNamesOfSpaces(std::string& raw) {
  FreeOfSpaces(raw, player_field::kFirstName);
  FreeOfSpaces(raw, player_field::kLastName);
}

SpaceFreeNames StoredSpaceFreeNames(std::string_view raw) {
  return {Letters(raw, player_field::kFirstName), Letters(raw, player_field::kLastName)};
}

std::string StoredSpaceFreeName(std::string_view raw) {
  SpaceFreeNames names = StoredSpaceFreeNames(raw);
  return platform::DisplayName(names.first, names.last);
}

}  // namespace records
