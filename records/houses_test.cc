/*
 * Checks the house record's byte layout, then the operations on a houses file in a temporary
 * directory, and last the view that joins a house with its owner. Expected records are mostly
 * built with EncodeHouse and compared byte for byte, so the layout tests at the top carry the
 * later ones. The second fixture extends the first with a player file.
 */
#include "records/houses.h"

#include <gtest/gtest.h>

#include <string>

#include "records/house_record.h"
#include "records/player_record.h"
#include "tests/temp_dir.h"

namespace records {
namespace {

using testing_support::TempDir;

// `text` must not be longer than `width`: the subtraction is unsigned and would wrap to a huge
// count.
std::string Pad(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

TEST(HouseRecordTest, EncodesNameOwnerAndTenLines) {
  HouseRecord house = FreeLot();
  house.Name = "Casa Loma";
  house.Owner = 258;
  house.Graffiti[0] = "Kilroy was here";
  house.Graffiti[9] = "oldest";
  std::string raw = EncodeHouse(house);
  ASSERT_EQ(raw.size(), 782u);
  EXPECT_EQ(raw.substr(0, 30), Pad("Casa Loma", 30));
  // 258 is 1 * 256 + 2, stored low byte first.
  EXPECT_EQ(raw.substr(30, 2), std::string("\x02\x01", 2));
  EXPECT_EQ(raw.substr(32, 75), Pad("Kilroy was here", 75));
  EXPECT_EQ(raw.substr(107, 75), std::string(75, ' '));
  EXPECT_EQ(raw.substr(707, 75), Pad("oldest", 75));
  HouseRecord back = DecodeHouse(raw);
  EXPECT_EQ(back.Name, Pad("Casa Loma", 30));
  EXPECT_EQ(back.Owner, 258);
  EXPECT_EQ(back.Graffiti[0], Pad("Kilroy was here", 75));
  EXPECT_EQ(back.Graffiti[9], Pad("oldest", 75));
}

TEST(HouseRecordTest, NamesAreCutOrPadded) {
  HouseRecord house = FreeLot();
  house.Name = std::string(40, 'x');
  EXPECT_EQ(EncodeHouse(house).substr(0, 30), std::string(30, 'x'));
  house.Name = "";
  EXPECT_EQ(EncodeHouse(house).substr(0, 30), std::string(30, ' '));
}

TEST(HouseRecordTest, TheEleventhGraffitiPushesTheOldestOut) {
  HouseRecord house = FreeLot();
  for (int i = 1; i <= 11; ++i) AddGraffiti(house, "line " + std::to_string(i));
  EXPECT_EQ(house.Graffiti[0], "line 11");
  EXPECT_EQ(house.Graffiti[9], "line 2");
  AddGraffiti(house, std::string(80, 'g'));
  EXPECT_EQ(house.Graffiti[0], std::string(75, 'g'));
}

class HousesTest : public ::testing::Test {
 protected:
  HouseRecord House(int n) { return DecodeHouse(houses_.Read(n)); }
  // Adds a line through a decoded record and a plain Write, so that tests of WriteGraffiti do not
  // depend on it for their setup.
  void Scribble(int n, const std::string& text) {
    HouseRecord house = House(n);
    AddGraffiti(house, text);
    houses_.Write(n, EncodeHouse(house));
  }

  // Members are built in this order and destroyed in reverse, so the directory is there before the
  // houses file is opened and outlives it.
  TempDir dir_;
  RecordFile houses_ = OpenHousesFile(platform::SystemDataIo(), true);
};

TEST_F(HousesTest, TheFirstHouseCreatesRecordOne) {
  EXPECT_EQ(RegisterHouse(houses_, "Shack Attack", 3), 1);
  // The whole file is compared, so it must hold this one record and nothing after it.
  EXPECT_EQ(dir_.Read("HOUSES"), EncodeHouse({Pad("Shack Attack", 30), 3, FreeLot().Graffiti}));
}

TEST_F(HousesTest, TypedNamesAndGraffitiAreStoredAndReadWithoutControlBytes) {
  RegisterHouse(houses_, "Villa\x1b[2J", 3);
  WriteGraffiti(houses_, 1, "hi\x1b]0;x\a");
  std::string raw = dir_.Read("HOUSES");
  // A control byte becomes a blank and is not taken out, so the characters after it keep their
  // places.
  EXPECT_EQ(raw.substr(0, 30), Pad("Villa [2J", 30));
  EXPECT_EQ(raw.substr(32, 75), Pad("hi ]0;x ", 75));
  // An old damaged record reads clean too.
  raw[5] = '\x1b';
  // Byte 5 is the blank after "Villa", so the name reads as before. Byte 33 is the second
  // character of the newest graffiti line, which turns "hi" into "h" and a blank.
  raw[33] = '\a';
  dir_.Write("HOUSES", raw);
  EXPECT_EQ(House(1).Name, Pad("Villa [2J", 30));
  EXPECT_EQ(House(1).Graffiti[0], Pad("h  ]0;x ", 75));
}

TEST_F(HousesTest, ASecondHouseKeepsItsRecordAndGraffiti) {
  RegisterHouse(houses_, "First", 1);
  RegisterHouse(houses_, "Other", 2);
  Scribble(2, "was here");
  // Player 2 already owns record 2, so only its name changes and no record is added.
  EXPECT_EQ(RegisterHouse(houses_, "Bigger", 2), 2);
  EXPECT_EQ(houses_.Count(), 2);
  EXPECT_EQ(House(2).Name, Pad("Bigger", 30));
  EXPECT_EQ(House(2).Graffiti[0], Pad("was here", 75));
  EXPECT_EQ(House(1).Name, Pad("First", 30));
}

TEST_F(HousesTest, AFreedHouseIsReusedWithItsGraffitiWiped) {
  RegisterHouse(houses_, "First", 1);
  RegisterHouse(houses_, "Second", 2);
  Scribble(1, "tag");
  EXPECT_EQ(FreeHouse(houses_, 1), 1);
  EXPECT_EQ(houses_.Read(1), EncodeHouse(FreeLot()));
  EXPECT_EQ(RegisterHouse(houses_, "Third", 3), 1);
  EXPECT_EQ(House(1).Owner, 3);
  EXPECT_EQ(House(1).Graffiti[0], std::string(75, ' '));
}

TEST_F(HousesTest, AnEmptyLotThatStillHasAnOwnerIsNotReused) {
  RegisterHouse(houses_, "Empty Lot of Fun", 4);
  // A free lot needs both the name and an owner of 0. Record 1 has only the name, so the new house
  // goes to the end as record 2.
  EXPECT_EQ(RegisterHouse(houses_, "Mine", 5), 2);
  EXPECT_EQ(House(1).Owner, 4);
}

TEST_F(HousesTest, FreeingWithoutAHouseChangesNothing) {
  RegisterHouse(houses_, "First", 1);
  std::string before = dir_.Read("HOUSES");
  EXPECT_EQ(FreeHouse(houses_, 9), 0);
  EXPECT_EQ(dir_.Read("HOUSES"), before);
}

TEST_F(HousesTest, FreeingFindsTheOwnersHouseFarIntoALongFile) {
  // More houses than one read of the search takes.
  for (int n = 1; n <= 200; ++n) houses_.Append(EncodeHouse({"House", n == 150 || n == 180 ? 7.0 : 1000.0 + n, {}}));
  // The other owners are 1001 and up, so records 150 and 180 are the only matches; each call takes
  // the lower one still left.
  EXPECT_EQ(FreeHouse(houses_, 7), 150);
  EXPECT_EQ(houses_.Read(150), EncodeHouse(FreeLot()));
  EXPECT_EQ(FreeHouse(houses_, 7), 180);
  EXPECT_EQ(FreeHouse(houses_, 7), 0);
}

TEST_F(HousesTest, FreeingTakesOnlyTheFirstHouseOfTheOwner) {
  RegisterHouse(houses_, "A", 7);
  // Appended directly, because RegisterHouse would rename the player's first house and not add a
  // second.
  houses_.Append(EncodeHouse({"Also mine", 7, FreeLot().Graffiti}));
  EXPECT_EQ(FreeHouse(houses_, 7), 1);
  EXPECT_EQ(House(2).Owner, 7);
}

}  // namespace
}  // namespace records

namespace records {
namespace {

// Adds a player file beside the houses. The first player added has record number 1, which the
// tests use as the house's owner.
class ReadHouseTest : public HousesTest {
 protected:
  void AddPlayer(const std::string& first, const std::string& last, float cash, const char* alarm) {
    PlayerRecord p;
    p.HouseType = 3;
    p.FurnitureType = 2;
    p.Cash = cash;
    p.HasAlarm = alarm;
    AppendPlayer(players_, p, first, last);
  }
  RecordFile players_ = OpenPlayerFile(platform::SystemDataIo(), true);
};

TEST_F(ReadHouseTest, AnOwnedHouseCarriesItsOwnersDetails) {
  AddPlayer("Mary Ann", "Lee", 1234, "Y");
  RegisterHouse(houses_, "The Big  House", 1);
  WriteGraffiti(houses_, 1, "Mary was  here   and gone");
  HouseView view = ReadHouse(houses_, players_, 1);
  // The name is cut at two blanks in a row but graffiti only at three, so the double blank in
  // "Mary was  here" stays.
  EXPECT_EQ(view.Name, "The Big");
  EXPECT_TRUE(view.Owned);
  EXPECT_EQ(view.Owner, 1);
  // Each part of the owner's name ends at its first blank, so "Mary Ann" gives "Mary".
  EXPECT_EQ(view.OwnerName, "Mary Lee");
  EXPECT_EQ(view.HouseType, 3);
  EXPECT_EQ(view.FurnitureType, 2);
  EXPECT_EQ(view.Cash, 1234.0f);
  EXPECT_TRUE(view.HasAlarm);
  EXPECT_EQ(view.Graffiti[0], "Mary was  here");
  EXPECT_EQ(view.Graffiti[1], "");
}

TEST_F(ReadHouseTest, FreeLotsAndMissingOwnersAreNobodys) {
  AddPlayer("John", "Doe", 5, "N");
  RegisterHouse(houses_, "Gone", 1);
  EXPECT_TRUE(DestroyHouse(houses_, 1, 1));
  EXPECT_EQ(houses_.Read(1), EncodeHouse(FreeLot()));
  houses_.Append(EncodeHouse({"Ghost House", 9, FreeLot().Graffiti}));
  houses_.Append(EncodeHouse({"Nobody's", 0, FreeLot().Graffiti}));
  // Record 1 is a freed lot, record 2 names player 9 where the player file holds one, and record 3
  // has a name but owner 0.
  for (int n : {1, 2, 3}) {
    HouseView view = ReadHouse(houses_, players_, n);
    EXPECT_FALSE(view.Owned) << n;
    EXPECT_EQ(view.OwnerName, "Nobody") << n;
    EXPECT_EQ(view.HouseType, 0) << n;
  }
  EXPECT_EQ(ReadHouse(houses_, players_, 1).Name, "Empty Lot");
}

TEST_F(ReadHouseTest, AHouseItsBuyerNamedEmptyLotIsOwned) {
  AddPlayer("Joe", "Cool", 10, "N");
  RegisterHouse(houses_, "Empty Lot", 1);
  HouseView view = ReadHouse(houses_, players_, 1);
  EXPECT_TRUE(view.Owned);
  EXPECT_EQ(view.OwnerName, "Joe Cool");
  EXPECT_EQ(view.StoredName, Pad("Empty Lot", 30));
}

// Graffiti moves the stored lines as they stand in the file, so what another
// node wrote meanwhile and texts with runs of blanks stay whole.
TEST_F(HousesTest, GraffitiShiftsTheStoredLinesAsTheyStand) {
  RegisterHouse(houses_, "Two  Blanks   Villa", 5);
  Scribble(1, "mine   with gaps");
  Scribble(1, "another node's line");  // written after the visit read the record
  WriteGraffiti(houses_, 1, "fresh");
  HouseRecord expected = FreeLot();
  expected.Name = "Two  Blanks   Villa";
  expected.Owner = 5;
  expected.Graffiti[0] = "fresh";
  expected.Graffiti[1] = "another node's line";
  expected.Graffiti[2] = "mine   with gaps";
  EXPECT_EQ(houses_.Read(1), EncodeHouse(expected));
  // Nine more lines move "fresh" from index 0 to index 9. Each is 5 + 80 = 85 characters long and
  // is cut to 75.
  for (int i = 0; i < 9; ++i) WriteGraffiti(houses_, 1, "tag " + std::to_string(i) + std::string(80, '!'));
  HouseRecord after = House(1);
  EXPECT_EQ(after.Graffiti[0], ("tag 8" + std::string(80, '!')).substr(0, 75));
  EXPECT_EQ(after.Graffiti[9], Pad("fresh", 75));  // the two older lines were pushed out
  EXPECT_EQ(after.Name, Pad("Two  Blanks   Villa", 30));
}

TEST_F(HousesTest, ADestructionFreesTheLotOnlyForTheOwnerChosen) {
  RegisterHouse(houses_, "Resold", 4);
  Scribble(1, "tag");
  std::string before = houses_.Read(1);
  // Player 4 owns the house, so a call that names player 3 must leave every byte alone.
  EXPECT_FALSE(DestroyHouse(houses_, 1, 3));
  EXPECT_EQ(houses_.Read(1), before);
  FreeHouse(houses_, 4);
  // Once freed, the record's owner is 0, which no longer matches the 4 asked for.
  EXPECT_FALSE(DestroyHouse(houses_, 1, 4));
  EXPECT_EQ(houses_.Read(1), EncodeHouse(FreeLot()));
}

}  // namespace
}  // namespace records
