#include "records/player_in_place.h"

#include <array>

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

void FreeOfSpaces(std::string& raw, size_t offset) {
  // Nearly every name is letters, then blanks to the end: nothing moves.
  size_t end = kNameWidth;
  while (end > 0 && ReadsAsBlank(raw[offset + end - 1])) --end;
  size_t first_blank = 0;
  while (first_blank < end && !ReadsAsBlank(raw[offset + first_blank])) ++first_blank;
  if (first_blank == end) return;
  char letters[kNameWidth];
  size_t kept = 0;
  bool blank_before = false, moved = false;
  for (size_t i = 0; i < kNameWidth; ++i) {
    char c = raw[offset + i];
    if (ReadsAsBlank(c)) {
      blank_before = true;
      continue;
    }
    moved = moved || blank_before;
    letters[kept++] = c;
  }
  if (!moved) return;
  raw.replace(offset, kept, letters, kept);
  raw.replace(offset + kept, kNameWidth - kept, kNameWidth - kept, ' ');
}

std::string Letters(std::string_view raw, size_t offset) {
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
