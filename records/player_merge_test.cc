/*
 * Checks the three-way merge of player records, in which a base copy, the writer's changed copy
 * and the stored record give one result. The first tests merge records or their encoded bytes in
 * memory, and one holds the in-place merge to the result of the byte merge. The fixture tests then
 * open two handles on one file, let both read a record, write through one and save through the
 * other, so the second save works from a base that is no longer what is stored. Expected numbers
 * follow from one rule for money: the stored value plus what the writer added or took since the
 * base.
 */
#include "records/player_merge.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/data_io.h"
#include "platform/failure.h"
#include "records/field_codec.h"
#include "records/number_text.h"
#include "records/player_fields.h"
#include "tests/temp_dir.h"

namespace records {
namespace {

using testing_support::TempDir;
namespace f = player_field;

// The one field set every case starts from.
PlayerRecord Base() {
  // The expected sums in the tests are worked out from Cash 1000 and LoanOwed 500 with 3 days
  // left, so a change here shifts them. BusinessType, HasAlarm and SpareFlag are left to their
  // defaults of 0, "N" and "Y".
  return {.FirstName = "John", .LastName = "Doe", .Cash = 1000, .StopCard = 5, .Trait = 2, .MaxLoan = 750,
          .HouseType = 2, .CarType = 1, .FurnitureType = 3, .LoanOwed = 500, .LoanDaysLeft = 3,
          .LastDateOn = "12-19-1990", .TimesCaught = 4, .Location = 7, .Bullets = 20, .Grenades = 2, .TurnsLeft = 30};
}

using Change = std::function<void(PlayerRecord&)>;

// An empty change gives Base() as it is, which is how a nullptr in the tables means that this side
// did nothing.
PlayerRecord Changed(const Change& change) {
  PlayerRecord p = Base();
  if (change) change(p);
  return p;
}

// Cash and LoanOwed are added up and other fields are picked from one side. With cash 1000 in the
// base, mine at 1200 and theirs at 700, the result is 700 + 200 = 900. A loan works alike but
// stops at 0: mine 100 against a base of 500 is -400, which on a stored 0 would leave -400 and
// gives 0. Cash has no such floor and may reach -700.
TEST(MergePlayerTest, FieldByFieldThenTheMoneyAndTheLoanRules) {
  struct Case {
    const char* name;
    // `expected` is a change to Base() too, so a row names just the fields that should differ from
    // it. The days follow the debt: a loan floored at 0 has 0 days, while one that stays open
    // keeps days to run. Paying off 500 against a stored 1625 leaves 1125, and the days are the
    // stored 3, not the payer's 0.
    Change mine, theirs, expected;
  } cases[] = {
      {"nobody changed anything", nullptr, nullptr, nullptr},
      {"only mine changed", [](PlayerRecord& p) { p.CarType = 4; }, nullptr, [](PlayerRecord& p) { p.CarType = 4; }},
      {"only theirs changed", nullptr, [](PlayerRecord& p) { p.CarType = 0; }, [](PlayerRecord& p) { p.CarType = 0; }},
      {"both changed a goods field: mine", [](PlayerRecord& p) { p.FurnitureType = 5; },
       [](PlayerRecord& p) { p.FurnitureType = 0; }, [](PlayerRecord& p) { p.FurnitureType = 5; }},
      {"each changed other fields: both kept",
       [](PlayerRecord& p) {
         p.Location = 3;
         p.TurnsLeft = 28;
         p.HasAlarm = "Y";
       },
       [](PlayerRecord& p) {
         p.HouseType = 0;
         p.FirstName = "JohnX";
       },
       [](PlayerRecord& p) {
         p.Location = 3;
         p.TurnsLeft = 28;
         p.HasAlarm = "Y";
         p.HouseType = 0;
         p.FirstName = "JohnX";
       }},
      {"cash: the sum of both changes", [](PlayerRecord& p) { p.Cash = 1200; },
       [](PlayerRecord& p) { p.Cash = 700; }, [](PlayerRecord& p) { p.Cash = 900; }},
      {"cash: two equal changes both count", [](PlayerRecord& p) { p.Cash = 1100; },
       [](PlayerRecord& p) { p.Cash = 1100; }, [](PlayerRecord& p) { p.Cash = 1200; }},
      {"cash: spent and stolen goes below 0", [](PlayerRecord& p) { p.Cash = 100; },
       [](PlayerRecord& p) { p.Cash = 200; }, [](PlayerRecord& p) { p.Cash = -700; }},
      {"loan: sum of both changes", [](PlayerRecord& p) { p.LoanOwed = 800; },
       [](PlayerRecord& p) { p.LoanOwed = 1625; }, [](PlayerRecord& p) { p.LoanOwed = 1925; }},
      {"loan: two equal forced loans both count", [](PlayerRecord& p) { p.LoanOwed = 1250; },
       [](PlayerRecord& p) { p.LoanOwed = 1250; }, [](PlayerRecord& p) { p.LoanOwed = 2000; }},
      {"loan: both paid it off", [](PlayerRecord& p) { p.LoanOwed = 0; p.LoanDaysLeft = 0; },
       [](PlayerRecord& p) { p.LoanOwed = 0; p.LoanDaysLeft = 0; },
       [](PlayerRecord& p) { p.LoanOwed = 0; p.LoanDaysLeft = 0; }},
      {"loan: pay-back against a repossession is floored at 0 with 0 days",
       [](PlayerRecord& p) { p.LoanOwed = 100; p.Cash = 600; },
       [](PlayerRecord& p) { p.LoanOwed = 0; p.LoanDaysLeft = 0; p.CarType = 0; p.Location = 12; },
       [](PlayerRecord& p) { p.LoanOwed = 0; p.LoanDaysLeft = 0; p.CarType = 0; p.Location = 12; p.Cash = 600; }},
      {"loan: pay-back against a forced loan keeps the stored days",
       [](PlayerRecord& p) { p.LoanOwed = 0; p.LoanDaysLeft = 0; p.Cash = 500; },
       [](PlayerRecord& p) { p.LoanOwed = 1625; p.Cash = 750; },
       [](PlayerRecord& p) { p.LoanOwed = 1125; p.LoanDaysLeft = 3; p.Cash = 250; }},
      {"loan: a new loan against a countdown takes the new loan's days",
       [](PlayerRecord& p) { p.LoanOwed = 7500; p.LoanDaysLeft = 7; p.Cash = 5500; },
       [](PlayerRecord& p) { p.LoanDaysLeft = 2; },
       [](PlayerRecord& p) { p.LoanOwed = 7500; p.LoanDaysLeft = 7; p.Cash = 5500; }},
      {"loan: a countdown survives a change of other fields", [](PlayerRecord& p) { p.Cash = 10; },
       [](PlayerRecord& p) { p.LoanDaysLeft = 2; }, [](PlayerRecord& p) { p.Cash = 10; p.LoanDaysLeft = 2; }},
      {"loan: a forced loan after the stored debt was cleared never has 0 days",
       [](PlayerRecord& p) { p.LoanOwed = 1625; },
       [](PlayerRecord& p) { p.LoanOwed = 0; p.LoanDaysLeft = 0; p.HouseType = 0; },
       [](PlayerRecord& p) { p.LoanOwed = 1125; p.LoanDaysLeft = 3; p.HouseType = 0; }},
  };
  for (const Case& c : cases) {
    PlayerRecord merged = MergePlayer(Base(), Changed(c.mine), Changed(c.theirs));
    // Comparing the encoded bytes covers the whole record at once and pads the names on both sides
    // alike. The case name is printed because one loop runs every row.
    EXPECT_EQ(EncodePlayer(merged), EncodePlayer(Changed(c.expected))) << c.name;
  }
}

TEST(MergePlayerTest, AForcedLoanAndTheCallersOwnBorrowingAddUp) {
  // With no debt in the base, both loans are pure additions: 7500 + 1125 = 8625. Cash starts at
  // 1000, so mine adds 5000 to the stored 0 and the result is 5000, not the 6000 that mine holds.
  PlayerRecord base = Base();
  base.LoanOwed = 0;
  base.LoanDaysLeft = 0;
  PlayerRecord mine = base;  // borrowed 5000 at the loan sharks
  mine.LoanOwed = 7500;
  mine.LoanDaysLeft = 7;
  mine.Cash = 6000;
  PlayerRecord theirs = base;  // beaten at baccarat with no cash: MaxLoan 750
  theirs.LoanOwed = 1125;
  theirs.LoanDaysLeft = 7;
  theirs.Cash = 0;
  PlayerRecord merged = MergePlayer(base, mine, theirs);
  EXPECT_EQ(merged.LoanOwed, 8625);
  EXPECT_EQ(merged.LoanDaysLeft, 7);
  EXPECT_EQ(merged.Cash, 5000);
}

TEST(MergePlayerTest, StoredBytesOfFieldsTheWriterLeftAloneAreKept) {
  std::string base = EncodePlayer(Base());
  // Stored bytes no encoder writes: a blank goods digit, an unpadded name.
  std::string theirs = base;
  theirs[f::kCarType] = ' ';
  // The length is passed along because the text holds a zero byte, at which a plain C string would
  // end. Three bytes replace three, so the record keeps its length.
  theirs.replace(f::kLastName, 3, "D\0e", 3);
  // Mine comes from the clean base and differs from it in TurnsLeft alone, so the merge may touch
  // that one byte and must leave the blank digit and the odd name in place.
  PlayerRecord mine_record = Base();
  mine_record.TurnsLeft = 12;
  std::string mine = EncodePlayer(mine_record);
  std::string merged = MergePlayerBytes(base, mine, theirs);
  std::string expected = theirs;
  PutByte(expected, f::kTurnsLeft, 12);
  EXPECT_EQ(merged, expected);
  // Alone on the record, the writer's bytes go down exactly.
  EXPECT_EQ(MergePlayerBytes(base, mine, base), mine);
  // Dropping one byte leaves 69, and a record of the wrong length has to fail instead of being
  // merged at shifted offsets.
  EXPECT_THROW(MergePlayerBytes(base, mine, theirs.substr(1)), platform::Failure);
}

// The in-place merge gives what the whole merge gives against the record
// the base was decoded from, odd stored bytes and all.
TEST(MergePlayerTest, MergeIntoStoredIsTheMergeAgainstTheRecordDecoded) {
  using Damage = std::function<void(std::string&)>;
  const std::string clean = EncodePlayer(Base());
  // Each damaged record is paired with each change, 6 by 6. Some pairs meet in one field: a stored
  // cash of -0.0 set to 0 compares equal as a number, yet its bytes differ.
  const Damage kStored[] = {
      [](std::string&) {},
      [](std::string& r) { r[f::kCarType] = ' '; },                      // a blank goods digit
      [](std::string& r) { r.replace(f::kFirstName, 5, "J\x01o n", 5); },  // a control byte, a blank
      [](std::string& r) { r[f::kLoanDaysLeft] = 'x'; },                 // days the loan rule reads
      [](std::string& r) { PutMoney(r, f::kCash, -0.0f); },
      [](std::string& r) { r[f::kHasAlarm] = '\0'; },
  };
  const Change kChanges[] = {
      nullptr,
      [](PlayerRecord& p) { p.Cash -= 300; },
      [](PlayerRecord& p) { p.FirstName = NoSpaces(p.FirstName), p.LoanDaysLeft -= 1; },
      [](PlayerRecord& p) { p.CarType = 0, p.LoanOwed = 0, p.LoanDaysLeft = 0, p.Location = 3; },
      [](PlayerRecord& p) { p.Cash = 0, p.HasAlarm = "N"; },
      [](PlayerRecord& p) { p.LoanOwed += 100; },
  };
  for (size_t d = 0; d < std::size(kStored); ++d) {
    for (size_t c = 0; c < std::size(kChanges); ++c) {
      std::string stored = clean;
      kStored[d](stored);
      // The base is decoded from the damaged bytes, so encoding it again need not give them back:
      // a blank goods digit reads as 0 and would be written as '0'. The merge has to tell such a
      // difference from a change by the writer.
      PlayerRecord base = DecodePlayer(stored);
      PlayerRecord mine = base;
      if (kChanges[c]) kChanges[c](mine);
      // MergeIntoStored changes its first argument, so it works on a copy and `stored` stays as it
      // was for the byte merge below.
      std::string in_place = stored;
      MergeIntoStored(in_place, base, mine);
      EXPECT_EQ(in_place, MergePlayerBytes(EncodePlayer(base), EncodePlayer(mine), stored)) << d << " " << c;
    }
  }
}

// Two handles on one directory stand for two programs.
class TwoProgramsTest : public ::testing::Test {
 protected:
  // The member handles are already open when this runs. Jane becomes record 1 and John record 2,
  // the one the tests write to, which leaves record 1 to show that a neighbour is not disturbed.
  void SetUp() override {
    RecordFile file = OpenPlayerFile(platform::SystemDataIo(), false);
    PlayerRecord other = Base();
    other.FirstName = "Jane";
    file.Append(EncodePlayer(other));
    file.Append(EncodePlayer(Base()));
  }

  // Members are built in the order they are declared, so the directory has to stand before the two
  // handles that open the player file in it, and it is destroyed after them.
  TempDir dir_;
  RecordFile door_ = OpenPlayerFile(platform::SystemDataIo(), false);
  RecordFile other_ = OpenPlayerFile(platform::SystemDataIo(), true);
};

TEST_F(TwoProgramsTest, ACallerRobbedWhileOnLineSavesAndTheTheftStays) {
  PlayerRecord base = ReadPlayer(door_, 2);
  PlayerRecord mine = base;
  mine.Cash += 250;  // won at the casino
  mine.TurnsLeft -= 3;

  PlayerRecord victim = ReadPlayer(other_, 2);  // a suburbs thief takes 400 and the furniture
  PlayerRecord robbed = victim;
  robbed.Cash -= 400;
  robbed.FurnitureType = 0;
  PlayerRecord stored = WritePlayerMerged(other_, 2, victim, robbed);
  EXPECT_EQ(stored.Cash, 600);

  // The base still says 1000 while the file holds 600. The caller's gain of 250 goes on top of the
  // stored sum, giving 850; writing his 1250 straight down would undo the theft.
  PlayerRecord saved = SavePlayerKeepDate(door_, 2, base, mine, "John", "Doe");
  EXPECT_EQ(saved.Cash, 850);
  EXPECT_EQ(saved.FurnitureType, 0);
  EXPECT_EQ(saved.TurnsLeft, 27);
  EXPECT_EQ(EncodePlayer(saved), door_.Read(2));
  EXPECT_EQ(ReadPlayer(door_, 1).FirstName, "Jane           ");  // the neighbour untouched

  // The next save starts from the merged record: a second save of the same
  // record changes nothing.
  std::string before = door_.Read(2);
  // With `saved` as both base and record there is no difference to apply. Keeping the old `base`
  // here would count the 250 a second time.
  SavePlayerKeepDate(door_, 2, saved, saved, "John", "Doe");
  EXPECT_EQ(door_.Read(2), before);
}

TEST_F(TwoProgramsTest, TwoEqualTakingsFromOneStoredRecordBothLand) {
  // Two nodes beat the same stored player for the same 100 at once: each
  // read him at 1000 and each writes 900.
  PlayerRecord first_base = ReadPlayer(door_, 2);
  // Both bases have to be read before either write. The second write then finds 900 stored, sees
  // its own change as 900 - 1000 = -100 and leaves 800.
  PlayerRecord second_base = ReadPlayer(other_, 2);
  PlayerRecord first = first_base, second = second_base;
  first.Cash -= 100;
  second.Cash -= 100;
  WritePlayerMerged(door_, 2, first_base, first);
  PlayerRecord stored = WritePlayerMerged(other_, 2, second_base, second);
  EXPECT_EQ(stored.Cash, 800);
  EXPECT_EQ(ReadPlayer(door_, 2).Cash, 800);
}

TEST_F(TwoProgramsTest, AForcedLoanAtAnotherNodeAndTheCallersBorrowingAddUp) {
  PlayerRecord cleared = ReadPlayer(door_, 2);  // no debt, no cash to play with
  cleared.LoanOwed = 0;
  cleared.LoanDaysLeft = 0;
  cleared.Cash = 0;
  // The returned record is the one now stored, with cash and debt at 0, and so is the right base
  // for the caller's next save.
  PlayerRecord base = WritePlayerMerged(door_, 2, ReadPlayer(door_, 2), cleared);
  PlayerRecord mine = base;  // borrows 5000 at the loan sharks
  mine.Cash = 5000;
  mine.LoanOwed = 7500;
  mine.LoanDaysLeft = 7;

  PlayerRecord opponent = ReadPlayer(other_, 2);  // beaten at baccarat on his forced loan of 750
  PlayerRecord beaten = opponent;
  beaten.LoanOwed = 1125;
  beaten.LoanDaysLeft = 7;
  WritePlayerMerged(other_, 2, opponent, beaten);

  // The opponent's 1125 is already stored when this save adds the caller's 7500 to it. Cash was 0
  // in the base and in the file, so his 5000 stands as it is.
  PlayerRecord saved = SavePlayerKeepDate(door_, 2, base, mine, "John", "Doe");
  EXPECT_EQ(saved.LoanOwed, 8625);
  EXPECT_EQ(saved.LoanDaysLeft, 7);
  EXPECT_EQ(saved.Cash, 5000);
}

TEST_F(TwoProgramsTest, UpdateChangesOnlyWhatTheChangeTouchedInTheRecordAsItStands) {
  std::string stored = door_.Read(2);
  stored[f::kHouseType] = 'x';  // a byte no encoder writes
  door_.Update(2, [&](std::string& raw) { raw = stored; });
  // The 'x' reads as 0, but the change leaves HouseType alone, so the byte must stay 'x' and not
  // turn into '0'. Only the days go from 3 to 2.
  PlayerRecord after = UpdatePlayer(other_, 2, [](PlayerRecord& p) { p.LoanDaysLeft -= 1; });
  EXPECT_EQ(after.LoanDaysLeft, 2);
  std::string expected = stored;
  expected[f::kLoanDaysLeft] = '2';
  EXPECT_EQ(door_.Read(2), expected);
  // The file holds two records, so number 3 does not exist and the update must fail even though
  // its change does nothing.
  EXPECT_THROW(UpdatePlayer(other_, 3, [](PlayerRecord&) {}), platform::Failure);
}

}  // namespace
}  // namespace records
