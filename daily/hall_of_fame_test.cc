/*
 * Checks the two-record file from its raw bytes up to whole daily updates. Expected bytes are
 * built by hand in Record, not by the encoder, so a mistake in the encoder can't hide itself. The
 * update tests go through a real file in a temporary directory, where each run reads what the run
 * before it wrote.
 */
#include "daily/hall_of_fame.h"

#include <gtest/gtest.h>

#include "platform/data_io.h"
#include "tests/temp_dir.h"

namespace daily {
namespace {

using testing_support::TempDir;

// One 32-byte record built by hand: the name padded to 30, days little-endian.
std::string Record(const std::string& name, int days) {
  // The name may have at most 30 characters; a longer one makes the unsigned subtraction wrap
  // round, and the string constructor throws.
  std::string record = name + std::string(30 - name.size(), ' ');
  // The low byte goes first: 300 is 0x012c and is stored as 0x2c, 0x01.
  record += static_cast<char>(days & 0xff);
  record += static_cast<char>((days >> 8) & 0xff);
  return record;
}

TEST(DecodeHallOfFame, NamesAreCutAtTheFirstPairOfSpaces) {
  HallOfFame hall = DecodeHallOfFame(Record("John Doe  junk", 300) + Record("Jane Roe", 2));
  EXPECT_EQ(hall.all_time.name, "John Doe");
  EXPECT_EQ(hall.all_time.days, 300);
  EXPECT_EQ(hall.current.name, "Jane Roe");
  EXPECT_EQ(hall.current.days, 2);
}

TEST(DecodeHallOfFame, ANameOneShortOfTheFieldLosesItsPadding) {
  const std::string name = "Fourteen_Lettr Fourteen_Lettr";  // 29 characters and one space of padding
  HallOfFame hall = DecodeHallOfFame(Record(name, 4) + Record(name, 4));
  EXPECT_EQ(hall.current.name, name);
  // With the padding left on, the names would differ only by a space, and the days would stay at
  // 4.
  EXPECT_EQ(NextDay(hall, name).current.days, 5);
}

TEST(DecodeHallOfFame, MissingOrShortFileIsNobodyTwice) {
  // The sizes are 0, 32 and 33 bytes, all below 64, so even a whole first record is not used.
  for (std::string bytes : {std::string(), Record("John Doe", 5), Record("John Doe", 5) + "x"}) {
    HallOfFame hall = DecodeHallOfFame(bytes);
    EXPECT_EQ(hall.all_time.name, "No_one");
    EXPECT_EQ(hall.all_time.days, 0);
    EXPECT_EQ(hall.current.name, "No_one");
    EXPECT_EQ(hall.current.days, 0);
  }
}

TEST(EncodeHallOfFame, TwoPaddedRecords) {
  EXPECT_EQ(EncodeHallOfFame({{"John Doe", 258}, {"No_one", 0}}), Record("John Doe", 258) + Record("No_one", 0));
  // One character more than the field holds: it must be cut, not push the days along.
  std::string long_name(31, 'x');
  EXPECT_EQ(EncodeHallOfFame({{long_name, 1}, {}}).size(), 64u);
}

TEST(NextDay, SameLordOnThreeRunsOvertakesTheAllTimeReign) {
  HallOfFame hall{{"Old Boss", 2}, {"No_one", 0}};
  const int days[] = {1, 2, 3};
  // On the second run both reigns are 2 days long, and a tie leaves the old one in place; only the
  // third day beats it.
  const char* all_time[] = {"Old Boss", "Old Boss", "John Doe"};
  for (int run = 0; run < 3; ++run) {
    hall = NextDay(hall, "John Doe");
    EXPECT_EQ(hall.current.name, "John Doe");
    EXPECT_EQ(hall.current.days, days[run]);
    EXPECT_EQ(hall.all_time.name, all_time[run]) << run;
  }
  EXPECT_EQ(hall.all_time.days, 3);
}

TEST(NextDay, ChangesOfLord) {
  struct Case {
    Reign current;
    std::string lord;
    Reign expected;
  } cases[] = {
      {{"John Doe", 4}, "Jane Roe", {"Jane Roe", 1}},   // a new lord starts at 1
      {{"John Doe", 4}, "", {"No_one", 0}},             // a day without one
      {{"No_one", 0}, "", {"No_one", 0}},
      {{"Mary Ann Roe", 4}, "MaryAnn Roe", {"Mary Ann Roe", 4}},  // only spaces differ: nothing changes
      // A name longer than the field is compared as stored, so it keeps counting.
      {{"Fifteen_Letter Last_Name_Fifte", 4}, "Fifteen_Letter Last_Name_Fifteen", {"Fifteen_Letter Last_Name_Fifte", 5}},
  };
  for (const Case& c : cases) {
    // An all-time reign of 10 days is out of reach of every case, so only the current one may
    // change.
    HallOfFame hall = NextDay({{"Ever", 10}, c.current}, c.lord);
    EXPECT_EQ(hall.current.name, c.expected.name) << c.lord;
    EXPECT_EQ(hall.current.days, c.expected.days) << c.lord;
    EXPECT_EQ(hall.all_time.name, "Ever");
    EXPECT_EQ(hall.all_time.days, 10);
  }
}

// One run's update, written as the run writes it.
HallOfFame Update(const TempDir& dir, const std::string& lord) {
  HallOfFameUpdate update = UpdateHallOfFame(platform::SystemDataIo(), lord);
  dir.Write("TOPSKUL", update.bytes);
  return update.hall;
}

TEST(UpdateHallOfFame, ThreeRunsOnTheFile) {
  TempDir dir;
  for (int run = 1; run <= 3; ++run) Update(dir, "John Doe");
  // From a missing file the first day already beats 0 days, so both records grow together.
  EXPECT_EQ(dir.Read("TOPSKUL"), Record("John Doe", 3) + Record("John Doe", 3));
  Update(dir, "");
  EXPECT_EQ(dir.Read("TOPSKUL"), Record("John Doe", 3) + Record("No_one", 0));
}

TEST(UpdateHallOfFame, KeepsBytesBeyondTheTwoRecords) {
  TempDir dir;
  // The four bytes at the end must come through the update unchanged.
  dir.Write("TOPSKUL", Record("Old Boss", 9) + Record("Jane Roe", 1) + "tail");
  HallOfFame hall = Update(dir, "Jane Roe");
  EXPECT_EQ(hall.current.days, 2);
  EXPECT_EQ(dir.Read("TOPSKUL"), Record("Old Boss", 9) + Record("Jane Roe", 2) + "tail");
}

}  // namespace
}  // namespace daily
