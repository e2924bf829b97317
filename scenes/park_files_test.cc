/*
 * Checks the two decoders on hand-made bytes, and ParkFile on a missing file and on one that ends
 * in a partial record.
 */
#include "scenes/park_files.h"

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "tests/crafted_files.h"
#include "tests/temp_dir.h"

namespace scenes {
namespace {

namespace crafted = testing_support::crafted;

// The parts add up to 30 + 75 + 5 + 1 = 111 bytes only if `items` has five. A zero byte in a
// literal passed for it would end the string early and make the record too short.
std::string PersonBytes(const std::string& name, const std::string& description, std::string items, char level) {
  return crafted::Padded(name, 30) + crafted::Padded(description, 75) + items + level;
}

TEST(ParkFilesTest, DecodesPeopleAndItemsFromTheirBytes) {
  ParkPerson p = DecodeParkPerson(PersonBytes("a rookie cop", "Fresh out of the academy", "\x01\x07\xff\x13\x19", 5));
  EXPECT_EQ(p.Name, crafted::Padded("a rookie cop", 30));
  EXPECT_EQ(p.Description, crafted::Padded("Fresh out of the academy", 75));
  // 0xff must come out as 255, not as the -1 a signed char would give.
  EXPECT_EQ(p.Items, (std::array<int, 5>{1, 7, 255, 19, 25}));
  EXPECT_EQ(p.Level, 5);
  ParkItem item = DecodeParkItem(crafted::Padded("Chief's Gold Badge", 30) + crafted::Single(28930));
  EXPECT_EQ(item.Name, crafted::Padded("Chief's Gold Badge", 30));
  EXPECT_EQ(item.Value, 28930.0f);
  EXPECT_THROW(DecodeParkItem("short"), platform::Failure);
}

TEST(ParkFilesTest, AMissingFileHoldsNoRecordsAndAPartialRecordDoesNotCount) {
  testing_support::TempDir dir;
  ParkFile missing(platform::SystemDataIo(), kParkPeopleFileName, kParkPersonLength);
  EXPECT_EQ(missing.Count(), 0);
  EXPECT_FALSE(dir.Exists(kParkPeopleFileName));  // only read, never created
  // 34 + 34 + 2 bytes: the last two make no record, so 3 is out of range just as 0 is.
  dir.Write(kParkItemsFileName, std::string(34, 'a') + std::string(34, 'b') + "cd");
  ParkFile items(platform::SystemDataIo(), kParkItemsFileName, kParkItemLength);
  EXPECT_EQ(items.Count(), 2);
  EXPECT_EQ(items.Read(2), std::string(34, 'b'));
  EXPECT_THROW(items.Read(3), platform::Failure);
  EXPECT_THROW(items.Read(0), platform::Failure);
}

}  // namespace
}  // namespace scenes
