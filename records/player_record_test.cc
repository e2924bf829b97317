/*
 * Checks the stored form of a player record and the search, save and append calls on the player
 * file. The first tests encode a sample record, alter values or single bytes, and compare what
 * decoding gives back, including values that are rounded, cut to a digit or refused. The fixture
 * tests fill a real file in a temporary directory through AppendPlayer and search it with
 * FindPlayer, counting the progress steps as dots.
 */
#include "records/player_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/failure.h"
#include "records/field_codec.h"
#include "records/name_tables.h"
#include "records/player_fields.h"
#include "tests/temp_dir.h"

namespace records {
namespace {

using testing_support::TempDir;
namespace f = player_field;

// Bullets lies above the cap and Grenades below 0 so that the encoding tests cover both: the first
// is lowered to 32000, the second is stored as it is.
PlayerRecord Sample() {
  return {.FirstName = "John", .LastName = "Doe", .Cash = 1000, .StopCard = 5, .Trait = 3, .MaxLoan = 750,
          .HouseType = 1, .CarType = 2, .BusinessType = 0, .FurnitureType = 4, .LoanOwed = 0, .LoanDaysLeft = 0,
          .LastDateOn = "12-19-1990", .TimesCaught = 3, .HasAlarm = "N", .Location = kPark, .Bullets = 40000,
          .Grenades = -2, .SpareFlag = "Y", .TurnsLeft = 35};
}

// Builds the string code by code, so zero bytes are kept; a string literal turned into std::string
// would end at the first one.
std::string Bytes(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += static_cast<char>(c);
  return s;
}

TEST(PlayerRecordTest, EncodesEveryFieldAtItsBytes) {
  // The goods are four digits in a row, "1204" for house, car, business and furniture. Whole
  // numbers of two bytes have the low byte first: 32000 is 0x7d00 and is written 00 7d, and -2 is
  // fe ff.
  std::string expected = "John           Doe            " + Bytes({0x00, 0x00, 0x7a, 0x44}) + "53" +
                         Bytes({0x00, 0x80, 0x3b, 0x44}) + "1204" + Bytes({0, 0, 0, 0}) + "0" + "12-19-1990" +
                         Bytes({3, 0}) + "N" + Bytes({14, 0}) + Bytes({0x00, 0x7d}) + Bytes({0xfe, 0xff}) + "Y" +
                         Bytes({35});
  // Checks the expected text itself first, so that a slip in writing it out is not taken for an
  // encoding error.
  ASSERT_EQ(expected.size(), 70u);
  EXPECT_EQ(EncodePlayer(Sample()), expected);
}

TEST(PlayerRecordTest, DecodeGivesBackWhatWasEncoded) {
  // The round trip is not an exact copy: names come back padded to 15 characters and the 40000
  // bullets as 32000.
  PlayerRecord p = DecodePlayer(EncodePlayer(Sample()));
  EXPECT_EQ(p.FirstName, "John           ");
  EXPECT_EQ(p.LastName, "Doe            ");
  EXPECT_EQ(p.Cash, 1000.0f);
  EXPECT_EQ(p.StopCard, 5);
  EXPECT_EQ(p.Trait, 3);
  EXPECT_EQ(p.MaxLoan, 750.0f);
  EXPECT_EQ(p.HouseType, 1);
  EXPECT_EQ(p.CarType, 2);
  EXPECT_EQ(p.BusinessType, 0);
  EXPECT_EQ(p.FurnitureType, 4);
  EXPECT_EQ(p.LastDateOn, "12-19-1990");
  EXPECT_EQ(p.TimesCaught, 3);
  EXPECT_EQ(p.HasAlarm, "N");
  EXPECT_EQ(p.Location, kPark);
  EXPECT_EQ(p.Bullets, 32000);
  EXPECT_EQ(p.Grenades, -2);
  EXPECT_EQ(p.SpareFlag, "Y");
  EXPECT_EQ(p.TurnsLeft, 35);
}

TEST(PlayerRecordTest, StoredNamesReadWithoutControlBytes) {
  std::string raw = EncodePlayer(Sample());
  // Five bytes replace "John" and one blank. The escape and the bell each read as a blank while
  // the printable bytes between them stay, so the name keeps its width of 15.
  raw.replace(0, 5, "\x1b]0;\a");
  raw[16] = '\x7f';
  PlayerRecord p = DecodePlayer(raw);
  EXPECT_EQ(p.FirstName, " ]0;           ");
  EXPECT_EQ(p.LastName, "D e            ");
  // The user list's reading gives the same names and the goods' sum.
  raw[f::kCarType] = 'x';
  ListedPlayer listed = DecodeListed(raw);
  EXPECT_EQ(listed.FirstName, p.FirstName);
  EXPECT_EQ(listed.LastName, p.LastName);
  EXPECT_EQ(listed.GoodsSum, 5);  // 1 + 0 + 0 + 4: a damaged digit counts 0
  // One byte short, the record must be refused by the list reading just as by DecodePlayer.
  EXPECT_THROW(DecodeListed(raw.substr(1)), platform::Failure);
}

// A goods field holds one character, the last digit of the number written as text. So 12 is stored
// as '2', 30 as '0', 2.5 as '5', and -3 as '3' with its sign lost.
TEST(PlayerRecordTest, OneDigitFieldsKeepTheLastDigit) {
  struct Case {
    double value;
    char stored;
    double loaded;
  } cases[] = {{0, '0', 0},  {7, '7', 7},    {9, '9', 9},   {12, '2', 2},
               {30, '0', 0}, {-3, '3', 3},   {-0.0, '0', 0}, {2.5, '5', 5},
               // Written as single precision would show it.
               {8.9999999999, '9', 9}};
  for (const Case& c : cases) {
    PlayerRecord p = Sample();
    p.CarType = c.value;
    std::string raw = EncodePlayer(p);
    EXPECT_EQ(raw[f::kCarType], c.stored) << c.value;
    EXPECT_EQ(DecodePlayer(raw).CarType, c.loaded) << c.value;
  }
  // Anything but a digit reads as 0.
  std::string raw = EncodePlayer(Sample());
  // A zero byte counts as junk too, so a damaged digit gives 0 and not a failure.
  for (char junk : {' ', 'x', '\0'}) {
    raw[f::kTrait] = junk;
    EXPECT_EQ(DecodePlayer(raw).Trait, 0);
  }
}

TEST(PlayerRecordTest, SixteenBitFieldsRoundToNearest) {
  struct Case {
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The last two rows are the
    // ends of the signed 16-bit range, which must pass unchanged.
    double value, loaded;
  } cases[] = {{2.4, 2}, {2.6, 3}, {2.5, 2}, {3.5, 4}, {-1.6, -2}, {32767, 32767}, {-32768, -32768}};
  for (const Case& c : cases) {
    PlayerRecord p = Sample();
    p.TimesCaught = c.value;
    EXPECT_EQ(DecodePlayer(EncodePlayer(p)).TimesCaught, c.loaded) << c.value;
  }
  PlayerRecord p = Sample();
  // TimesCaught has no cap, so 40000 is a failure here, whereas the same number in Bullets is
  // lowered.
  p.TimesCaught = 40000;
  EXPECT_THROW(EncodePlayer(p), platform::Failure);
  // Starting again from the sample leaves TurnsLeft as the one value that can fail; it is stored
  // in a single byte, which ends at 255.
  p = Sample();
  p.TurnsLeft = 256;
  EXPECT_THROW(EncodePlayer(p), platform::Failure);
}

TEST(PlayerRecordTest, DailyResetGivesThirtyFiveTurnsOnANewDay) {
  PlayerRecord p = Sample();
  // A value other than 35 is needed, or a reset could not be told from the stored turns.
  p.TurnsLeft = 4;
  std::string raw = EncodePlayer(p);
  PlayerRecord same_day = LoadPlayerFields(raw, "12-19-1990");
  EXPECT_EQ(same_day.TurnsLeft, 4);
  PlayerRecord next_day = LoadPlayerFields(raw, "12-20-1990");
  EXPECT_EQ(next_day.TurnsLeft, 35);
  EXPECT_EQ(next_day.LastDateOn, "12-19-1990");
}

TEST(PlayerRecordTest, ShortRecordIsAFailure) {
  // 69 bytes is one short of a record, the nearest length that must be refused.
  EXPECT_THROW(DecodePlayer(std::string(69, ' ')), platform::Failure);
}

class PlayerFileTest : public ::testing::Test {
 protected:
  // Appends a record for the names with the given goods levels.
  void Add(const std::string& first, const std::string& last, int goods = 0, int turns = 10) {
    PlayerRecord p = Sample();
    // All four goods get the same level, so their sum is 4 times `goods`: level 5 reaches the 20
    // that names the crime lord, and level 4 stops at 16.
    p.HouseType = p.CarType = p.BusinessType = p.FurnitureType = goods;
    p.TurnsLeft = turns;
    AppendPlayer(file_, p, first, last);
  }
  // Sets the dots back to 0 so each search is counted alone. The date is the one Sample() stores,
  // so no daily reset happens and tests can tell records apart by their turns.
  FoundPlayer Find(const std::string& first, const std::string& last) {
    dots_ = 0;
    return FindPlayer(file_, first, last, "12-19-1990", [this](int steps) { dots_ += steps; });
  }

  TempDir dir_;
  // Opened after dir_ is built, as members are made in declaration order.
  RecordFile file_ = OpenPlayerFile(platform::SystemDataIo(), false);
  int dots_ = 0;
};

TEST_F(PlayerFileTest, EmptyFileFindsNobodyAndShowsNoDots) {
  FoundPlayer found = Find("John", "Doe");
  EXPECT_FALSE(found.found);
  EXPECT_EQ(found.PlayerNo, 0);
  EXPECT_EQ(found.PlayerCount, 0);
  EXPECT_EQ(found.CrimeLordName, "");
  EXPECT_EQ(dots_, 0);
  EXPECT_TRUE(dir_.Exists("SKULUSER"));
}

TEST_F(PlayerFileTest, ADotAfterEveryFiveRecords) {
  // The file grows from one count to the next, and the dots should be 0, 1 and 2. Records left
  // over after the last full five give none.
  for (int count : {4, 5, 12}) {
    while (file_.Count() < count) Add("X", std::to_string(file_.Count()));
    Find("John", "Doe");
    EXPECT_EQ(dots_, count / 5) << count;
  }
}

TEST_F(PlayerFileTest, TheLastMatchingRecordIsLoaded) {
  Add("John", "Doe", 0, 10);
  Add("Jane", "Roe");
  Add("Jo hn", "Doe", 0, 20);  // an inner space does not count
  Add("john", "Doe", 0, 30);   // case does
  FoundPlayer found = Find("John", "Doe");
  ASSERT_TRUE(found.found);
  // Records 1 and 3 both match, and the later one wins; its 20 turns show that its fields were
  // loaded and not those of record 1.
  EXPECT_EQ(found.PlayerNo, 3);
  EXPECT_EQ(found.PlayerCount, 4);
  EXPECT_EQ(found.player.TurnsLeft, 20);
}

TEST_F(PlayerFileTest, CrimeLordIsTheLastRecordWithGoodsOfTwenty) {
  Add("Big", "Boss", 5);
  Add("Mary Ann", "Lee", 5);
  Add("John", "Doe", 4);
  FoundPlayer found = Find("John", "Doe");
  // Records 1 and 2 both reach 20, so the later one is named, with the space inside its first name
  // taken out.
  EXPECT_EQ(found.CrimeLordName, "MaryAnn Lee");
  EXPECT_EQ(found.PlayerNo, 3);
}

TEST_F(PlayerFileTest, ASearchOverManyPiecesSeesEveryRecordOnce) {
  // Enough records for several reads of the search, the caller and the
  // Crime Lord near the end, and a partial record behind them that does
  // not count.
  for (int n = 1; n <= 2500; ++n) {
    if (n == 2100) {
      Add("John", "Doe", 0, 20);
    } else {
      // Level 1 adds up to 4, so record 2400 with level 5 is the only one that reaches 20.
      Add("X", std::to_string(n), n == 2400 ? 5 : 1);
    }
  }
  // Seven bytes are less than a record of 70, so the count must stay at 2500 and the dots at 2500
  // / 5 = 500.
  dir_.Write("SKULUSER", dir_.Read("SKULUSER") + "partial");
  FoundPlayer found = Find("John", "Doe");
  ASSERT_TRUE(found.found);
  EXPECT_EQ(found.PlayerNo, 2100);
  EXPECT_EQ(found.player.TurnsLeft, 20);
  EXPECT_EQ(found.CrimeLordName, "X 2400");
  EXPECT_EQ(found.PlayerCount, 2500);
  EXPECT_EQ(dots_, 500);
}

TEST_F(PlayerFileTest, ALastNameLongerThanItsFieldIsFoundAgain) {
  std::string last = "Wolfeschlegelsteinhausen";
  Add("Hubert", last);
  // The field keeps the first 15 of the 24 letters. The search has to cut the caller's name alike,
  // or he would not be found again.
  EXPECT_EQ(file_.Read(1).substr(f::kLastName, 15), "Wolfeschlegelst");
  FoundPlayer found = Find("Hubert", last);
  EXPECT_TRUE(found.found);
  EXPECT_EQ(found.PlayerNo, 1);
}

TEST_F(PlayerFileTest, SavesWriteTheCallersNamesAndTheirDate) {
  Add("Old", "Name");
  PlayerRecord p = Sample();
  p.Bullets = 40000;
  p.Grenades = 32001;
  // The base is the record just read, so the new names count as changes and replace "Old" and
  // "Name".
  PlayerRecord stored = SavePlayerKeepDate(file_, 1, DecodePlayer(file_.Read(1)), p, "John", "Doe");
  EXPECT_EQ(p.Bullets, 32000);  // lowered in memory too
  EXPECT_EQ(p.Grenades, 32000);
  std::string raw = file_.Read(1);
  EXPECT_EQ(raw.substr(0, 30), "John           Doe            ");
  EXPECT_EQ(GetText(raw, f::kLastDateOn, 10), "12-19-1990");
  EXPECT_EQ(EncodePlayer(stored), raw);
  // The record returned by the first save is the base of the second, as it is what the file now
  // holds.
  stored = SavePlayer(file_, 1, stored, p, "John", "Doe", "12-20-1990");
  EXPECT_EQ(GetText(file_.Read(1), f::kLastDateOn, 10), "12-20-1990");
  EXPECT_EQ(stored.LastDateOn, "12-20-1990");
  EXPECT_EQ(p.LastDateOn, "12-19-1990");
  EXPECT_EQ(file_.Count(), 1);
}

TEST_F(PlayerFileTest, AppendGivesTheNewPlayersNumber) {
  Add("A", "B");
  PlayerRecord p = Sample();
  // Record numbers start at 1, so the second record gets 2, the same number the search reports.
  EXPECT_EQ(AppendPlayer(file_, p, "John", "Doe"), 2);
  EXPECT_EQ(Find("John", "Doe").PlayerNo, 2);
}

}  // namespace
}  // namespace records
