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

}  // namespace
}  // namespace records
