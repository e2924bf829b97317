#pragma once

#include <string>
#include <string_view>

namespace records {

// Changes made straight on a stored player record's 70 bytes, for a pass
// that changes a few fields of many records without decoding them: each
// leaves the bytes MergeIntoStored leaves for the same change made on the
// decoded record. Money decodes to its own bits and a debt's days, while
// open, to their digit, so the merge's sum and pair rules never come in.

// Both names freed of spaces, as read: a control byte reads as a blank.
// A field is rewritten only where that moves a letter, so blanks and
// control bytes at its end stay as stored.
void FreeStoredNamesOfSpaces(std::string& raw);

// The stored names with their blanks left out, as SpaceFree gives the
// decoded ones.
struct SpaceFreeNames {
  std::string first, last;
};
SpaceFreeNames StoredSpaceFreeNames(std::string_view raw);
// Those names as one, as SpaceFreeName gives it.
std::string StoredSpaceFreeName(std::string_view raw);

}  // namespace records
