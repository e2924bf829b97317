#include "records/player_in_place.h"

#include <gtest/gtest.h>

#include "records/player_merge.h"
#include "tests/odd_players.h"

namespace records {
namespace {

// The stored names as the decoded record gives them, and freed of spaces
// as a merge of the decoded change writes them, on records with blanks and
// control bytes inside, before and after their names.
TEST(PlayerInPlace, NamesAsTheDecodedRecordHasThem) {
  for (const std::string& stored : testing_support::OddPlayerRecords(3, 1000)) {
    PlayerRecord before = DecodePlayer(stored);
    ASSERT_EQ(StoredSpaceFreeName(stored), SpaceFreeName(before)) << testing::PrintToString(stored);
    SpaceFreeNames names = StoredSpaceFreeNames(stored);
    ASSERT_EQ(names.first, SpaceFree(before.FirstName));
    ASSERT_EQ(names.last, SpaceFree(before.LastName));

    PlayerRecord freed = before;
    freed.FirstName = SpaceFree(before.FirstName);
    freed.LastName = SpaceFree(before.LastName);
    std::string decoded_way = stored;
    MergeIntoStored(decoded_way, before, freed);
    std::string raw = stored;
    FreeStoredNamesOfSpaces(raw);
    ASSERT_EQ(raw, decoded_way) << testing::PrintToString(stored);
  }
}

// Every byte at every place of a name, among letters: those below 33 and
// 127 read as blanks and are left out, every other byte is a letter. A name
// is rewritten only where a letter comes after a blank.
TEST(PlayerInPlace, EachByteReadsAsABlankOrALetter) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 127; };
  auto letters = [&](std::string_view name) {
    std::string kept;
    for (char c : name)
      if (!blank(c)) kept += c;
    return kept;
  };
  auto freed = [&](const std::string& name) {
    bool blank_before = false, moves = false;
    for (char c : name) {
      moves = moves || (blank_before && !blank(c));
      blank_before = blank_before || blank(c);
    }
    return moves ? letters(name) + std::string(15 - letters(name).size(), ' ') : name;
  };
  for (int byte = 0; byte < 256; ++byte) {
    for (size_t at = 0; at < 15; ++at) {
      for (const char* around : {"ABCDEFGHIJKLMNO", "AB             ", "\x82\xe9Z            "}) {
        std::string first = around;
        first[at] = static_cast<char>(byte);
        const std::string last(first.rbegin(), first.rend());
        std::string stored = first + last + std::string(40, '0');
        SpaceFreeNames names = StoredSpaceFreeNames(stored);
        ASSERT_EQ(names.first, letters(first)) << byte << " at " << at;
        ASSERT_EQ(names.last, letters(last)) << byte << " at " << at;
        FreeStoredNamesOfSpaces(stored);
        ASSERT_EQ(stored.substr(0, 30), freed(first) + freed(last)) << byte << " at " << at;
      }
    }
  }
}

}  // namespace
}  // namespace records
