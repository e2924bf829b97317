/*
 * Checks the loan night at two levels. The PassNight tests run it on single records built in
 * memory and compare all the bytes, so a stray write to any other field fails too; one of them
 * holds the raw form against the decoded one. The fixture tests write player and house files, run
 * the whole task, and read back the files, the news and the Crime Lord. Expected records are made
 * from the same crafted players, with just the fields changed that the night should change.
 */
#include "daily/repossession.h"

#include <gtest/gtest.h>

#include "platform/data_io.h"
#include "records/name_tables.h"
#include "records/player_merge.h"
#include "tests/crafted_files.h"
#include "tests/fakes.h"
#include "tests/odd_players.h"
#include "tests/temp_dir.h"

namespace daily {
namespace {

namespace crafted = testing_support::crafted;

using crafted::Player;
using testing_support::FakeClock;
using testing_support::ListRandom;
using testing_support::TempDir;

// Gives a loan with one day left, so that a single night settles it. The other fields stay as the
// caller set them.
Player Due(Player p) {
  p.owed = 5000;
  p.days = '1';
  return p;
}

// `p` as a repossession leaves it, before the possession itself is taken.
Player Settled(Player p) {
  p.owed = 0;
  p.days = '0';
  // The number expected in the file for the Loan Sharks, written out here rather than taken from
  // the code under test.
  p.location = 12;
  return p;
}

// Most players here own something further down the order as well, so a wrong order shows: the
// furnished one also has a car and a house, the driver also a house and a business. The alarmed
// one keeps his default cash, which puts the alarm before money.
TEST(PassNight, RepossessionOrderAndNewsWords) {
  Player furnished = Due({});
  furnished.furniture = '3';
  furnished.car = '2';
  furnished.house = '1';
  Player driver = Due({});
  driver.car = '4';
  driver.house = '2';
  driver.business = '5';
  Player owner = Due({});
  owner.house = '5';
  owner.business = '1';
  owner.alarm = 'Y';
  Player trader = Due({});
  trader.business = '2';
  trader.alarm = 'Y';
  Player alarmed = Due({});
  alarmed.alarm = 'Y';
  Player broke = Due({});
  // With no cash there is nothing to lose, yet the loan is still settled and the news word is
  // still "money".
  broke.cash = 0;
  Player saver = Due({});
  saver.cash = 123456;

  // `after` is the settled player with just the taken field cleared; each lambda is called on the
  // spot to build it.
  struct Case {
    Player before;
    Possession taken;
    const char* word;
    Player after;
  } cases[] = {
      {furnished, Possession::kFurniture, "furniture", [&] { Player p = Settled(furnished); p.furniture = '0'; return p; }()},
      {driver, Possession::kCar, "car", [&] { Player p = Settled(driver); p.car = '0'; return p; }()},
      {owner, Possession::kHouse, "house", [&] { Player p = Settled(owner); p.house = '0'; return p; }()},
      {trader, Possession::kBusiness, "business", [&] { Player p = Settled(trader); p.business = '0'; return p; }()},
      {alarmed, Possession::kAlarm, "burglar alarm", [&] { Player p = Settled(alarmed); p.alarm = 'N'; return p; }()},
      {broke, Possession::kMoney, "money", Settled(broke)},
      {saver, Possession::kMoney, "money", [&] { Player p = Settled(saver); p.cash = 0; return p; }()},
  };
  for (const Case& c : cases) {
    std::string raw = crafted::Bytes(c.before);
    LoanNight night = PassNight(raw);
    EXPECT_TRUE(night.counted_down);
    EXPECT_TRUE(night.repossessed);
    EXPECT_EQ(night.taken, c.taken) << c.word;
    EXPECT_EQ(PossessionWord(night.taken), c.word);
    // Compares the whole record, so it also covers the debt, the days, the location and the
    // possessions that must be left.
    EXPECT_EQ(raw, crafted::Bytes(c.after)) << c.word;
  }
}

TEST(PassNight, CountdownRules) {
  auto with = [](char days, float owed) {
    Player p;
    p.days = days;
    p.owed = owed;
    // Something to lose, so that a repossession on the wrong night would show in the bytes.
    p.car = '3';
    return p;
  };
  // The cases sit on both sides of each condition: days above 0 or not, and a debt that is
  // positive, zero or negative. None starts at 1 day, so none may repossess.
  struct Case {
    Player before;
    bool counted_down, repossessed;
    Player after;
  } cases[] = {
      {with('2', 100), true, false, with('1', 100)},
      {with('9', 1), true, false, with('8', 1)},
      {with('0', 100), false, false, with('0', 100)},   // a debt with no days left is left alone
      {with(' ', 100), false, false, with(' ', 100)},   // a blank digit reads as 0
      {with('3', 0), false, false, with('3', 0)},       // days without a debt
      {with('3', -50), false, false, with('3', -50)},
  };
  for (const Case& c : cases) {
    std::string raw = crafted::Bytes(c.before);
    LoanNight night = PassNight(raw);
    EXPECT_EQ(night.counted_down, c.counted_down) << c.before.days;
    EXPECT_EQ(night.repossessed, c.repossessed) << c.before.days;
    EXPECT_EQ(raw, crafted::Bytes(c.after)) << c.before.days;
  }
}

// The values in the card, trait, spare and turns fields are there to be kept: the expected record
// differs from the stored one in the two names and the day count, and nowhere else.
TEST(PassNight, RewriteFreesNamesOfSpacesAndKeepsOddBytes) {
  Player p;
  p.first = "Mary Ann";
  p.last = "Van Dyke";
  p.days = '2';
  p.owed = 10;
  p.stop_card = ' ';
  p.trait = 'x';
  p.spare = 'Q';
  p.turns = 200;
  std::string raw = crafted::Bytes(p);
  PassNight(raw);
  Player expected = p;
  expected.first = "MaryAnn";
  expected.last = "VanDyke";
  expected.days = '1';
  EXPECT_EQ(raw, crafted::Bytes(expected));

  Player untouched = p;
  // With 0 days the loan is not open, so the spaces in both names must survive.
  untouched.days = '0';
  raw = crafted::Bytes(untouched);
  PassNight(raw);
  EXPECT_EQ(raw, crafted::Bytes(untouched)) << "a record without an open loan keeps its names as stored";
}

// The night on the raw bytes against the night on the decoded record,
// merged into the stored one.
TEST(PassNight, OnTheBytesAsOnTheDecodedRecord) {
  // Each record goes through both forms from the same stored bytes. The decoded form is the
  // reference, and an ASSERT stops at the first record on which they differ, printing its bytes.
  for (const std::string& stored : testing_support::OddPlayerRecords(5, 3000)) {
    std::string decoded_way = stored;
    records::PlayerRecord before = records::DecodePlayer(stored);
    records::PlayerRecord changed = before;
    LoanNight expected = PassNight(changed);
    records::MergeIntoStored(decoded_way, before, changed);

    std::string raw = stored;
    LoanNight night = PassNight(raw);
    ASSERT_EQ(raw, decoded_way) << testing::PrintToString(stored);
    ASSERT_EQ(night.counted_down, expected.counted_down);
    ASSERT_EQ(night.repossessed, expected.repossessed);
    if (night.repossessed) {
      ASSERT_EQ(night.taken, expected.taken);
    }
  }
}

// The date set here is the one the news heading shows as 12-24-1990. `clock` and `random` are
// declared before `run`, so they are constructed by the time it is given them.
class RepossessionTaskTest : public ::testing::Test {
 protected:
  RepossessionTaskTest() { clock.SetDate(1990, 12, 24); }
  TempDir dir;
  FakeClock clock;
  ListRandom random{{0.5}};
  DailyRun run{platform::SystemDataIo(), clock, random};
};

// Opening the player file is enough to create it. With no records there is nothing to tell, so the
// news must not be started either.
TEST_F(RepossessionTaskTest, MissingPlayerFileIsCreatedEmpty) {
  RepossessionTask(run);
  EXPECT_TRUE(dir.Exists("SKULUSER"));
  EXPECT_EQ(dir.Read("SKULUSER"), "");
  EXPECT_FALSE(run.news.NewsStarted());
  EXPECT_EQ(run.DailyCrimeLord, "");
}

TEST_F(RepossessionTaskTest, TwoDaysThenRepossessedOnTheSecondRun) {
  Player p;
  p.car = '2';
  p.days = '2';
  p.owed = 900;
  dir.Write("SKULUSER", crafted::Bytes(p));
  RepossessionTask(run);
  Player after_one = p;
  after_one.days = '1';
  EXPECT_EQ(dir.Read("SKULUSER"), crafted::Bytes(after_one));
  // A night that only counts down makes no story, so there is no news file yet.
  EXPECT_FALSE(dir.Exists("SKULNEWS"));

  // The second night gets a run of its own and finds the loan where the first one left it in the
  // file, at 1 day.
  DailyRun next{platform::SystemDataIo(), clock, random};
  RepossessionTask(next);
  Player after_two = Settled(after_one);
  after_two.car = '0';
  EXPECT_EQ(dir.Read("SKULUSER"), crafted::Bytes(after_two));
  EXPECT_TRUE(dir.Read("SKULNEWS").ends_with("\r\n\r\nThe Boss' boys were seen re-possessing John Doe's car!\r\n"));
}

// Index 6 is player 7, who owns the second and third houses. Only the second may become a free
// lot, its tags gone with it; the first belongs to player 3 and the third stays with player 7.
TEST_F(RepossessionTaskTest, FreesOnlyTheFirstHouseOfThePlayer) {
  std::vector<Player> players(8);
  for (size_t i = 0; i < players.size(); ++i) players[i].first = "P" + std::to_string(i + 1);
  players[6].house = '3';
  players[6] = Due(players[6]);
  dir.Write("SKULUSER", crafted::Bytes(players));
  std::string houses = crafted::House("Shack", 3, {"tag"}) + crafted::House("Seven's", 7, {"old", "older"}) +
                       crafted::House("Seven's too", 7);
  dir.Write("HOUSES", houses);
  RepossessionTask(run);
  EXPECT_EQ(dir.Read("HOUSES"), crafted::House("Shack", 3, {"tag"}) + crafted::FreeLot() + crafted::House("Seven's too", 7));
  Player seven = Settled(players[6]);
  seven.house = '0';
  players[6] = seven;
  EXPECT_EQ(dir.Read("SKULUSER"), crafted::Bytes(players));
}

// The only house belongs to player 2, while the file holds just one player. The debtor still loses
// the house in his own record, but the other owner's house must stay as it is.
TEST_F(RepossessionTaskTest, HouseRepossessionWithoutAHouseRecordFreesNothing) {
  Player p = Due({});
  p.house = '1';
  dir.Write("SKULUSER", crafted::Bytes(p));
  dir.Write("HOUSES", crafted::House("Other", 2));
  RepossessionTask(run);
  EXPECT_EQ(dir.Read("HOUSES"), crafted::House("Other", 2));
  Player after = Settled(p);
  after.house = '0';
  EXPECT_EQ(dir.Read("SKULUSER"), crafted::Bytes(after));
}

// The run meets two callers on line, each door holding the record it read
// at arrival; the run writes first, then each caller saves.
TEST_F(RepossessionTaskTest, TheRunsChangesAndTheCallersChangesMeanwhileBothSurvive) {
  Player ann;
  ann.first = "Ann";
  ann.owed = 900;
  ann.days = '3';
  Player bob = Due({});
  bob.first = "Bob";
  bob.furniture = '3';
  dir.Write("SKULUSER", crafted::Bytes({ann, bob}));
  // Opened, and both records read, before the task runs: the doors then hold copies that the run
  // makes out of date.
  records::RecordFile doors = records::OpenPlayerFile(platform::SystemDataIo(), true);
  records::PlayerRecord ann_base = records::ReadPlayer(doors, 1);
  records::PlayerRecord bob_base = records::ReadPlayer(doors, 2);

  RepossessionTask(run);

  records::PlayerRecord ann_mine = ann_base;  // travels and wins at the casino
  ann_mine.Location = records::kSuburbs;
  ann_mine.Cash += 200;
  ann_mine.TurnsLeft = 10;
  records::PlayerRecord bob_mine = bob_base;  // buys a car, pays back part of his loan
  bob_mine.CarType = 4;
  bob_mine.Cash -= 800;
  bob_mine.LoanOwed -= 300;
  // Each save is given the record as read and as changed, so the caller's own changes can be told
  // from what the run wrote meanwhile.
  records::SavePlayerKeepDate(doors, 1, ann_base, ann_mine, "Ann", "Doe");
  records::SavePlayerKeepDate(doors, 2, bob_base, bob_mine, "Bob", "Doe");

  // The day count comes from the run, 3 down to 2; place, cash and turns come from Ann, with 1000
  // plus the 200 won making 1200.
  Player ann_after = ann;
  ann_after.days = '2';
  ann_after.location = 3;
  ann_after.cash = 1200;
  ann_after.turns = 10;
  // The debt must end at 0, not at the 4700 Bob's copy holds. His new car stays, his cash is 1000
  // less 800, and the run's location stands because he did not move.
  Player bob_after = Settled(bob);  // the loan gone, his payment with it
  bob_after.furniture = '0';
  bob_after.car = '4';
  bob_after.cash = 200;
  EXPECT_EQ(dir.Read("SKULUSER"), crafted::Bytes({ann_after, bob_after}));
}

TEST_F(RepossessionTaskTest, CrimeLordIsTheLastWithAllGoodsAfterRepossession) {
  auto lord = [](const std::string& first) {
    Player p;
    p.first = first;
    p.last = "Lord";
    // Four goods at 5 are enough to qualify; with one of them gone a player no longer does.
    p.house = p.car = p.business = p.furniture = '5';
    return p;
  };
  Player falling = Due(lord("Falling"));  // loses his furniture tonight
  std::vector<Player> players = {lord("First"), lord("Big Al"), falling};
  dir.Write("SKULUSER", crafted::Bytes(players));
  RepossessionTask(run);
  // The second player replaces the first, and the third has dropped out by losing his furniture.
  // The name comes without its space although this player has no loan and his record is not
  // rewritten.
  EXPECT_EQ(run.DailyCrimeLord, "BigAl Lord");
}

// Bob has no loan and stands between the two debtors, so their stories must follow each other
// directly, Ann's first.
TEST_F(RepossessionTaskTest, StoriesFollowPlayerFileOrder) {
  Player a = Due({});
  a.first = "Ann";
  a.alarm = 'Y';
  Player b;
  b.first = "Bob";
  Player c = Due({});
  c.first = "Cy";
  c.business = '1';
  dir.Write("SKULUSER", crafted::Bytes({a, b, c}));
  RepossessionTask(run);
  std::string news = dir.Read("SKULNEWS");
  EXPECT_TRUE(news.starts_with("\r\n           T H E    D A I L E Y"));
  EXPECT_TRUE(news.find("Final edition for: 12-24-1990") != std::string::npos);
  EXPECT_TRUE(news.ends_with("\r\n\r\nThe Boss' boys were seen re-possessing Ann Doe's burglar alarm!\r\n"
                             "The Boss' boys were seen re-possessing Cy Doe's business!\r\n"));
}

}  // namespace
}  // namespace daily
