/*
 * Runs the top list task on crafted player, hall of fame and permanent text files in a temporary
 * directory, then compares the files it leaves. The fixture's clock stands at 06:05:09 on
 * 12-24-1990, so that dated lines can be matched exactly. Tests of the task go through Run, which
 * builds a new DailyRun and keeps its notes for checking. The test of lists written again calls
 * TopListsAgain on a run of its own.
 */
#include "daily/top_list.h"

#include <gtest/gtest.h>

#include "platform/data_io.h"
#include "tests/crafted_files.h"
#include "tests/fakes.h"
#include "tests/temp_dir.h"

namespace daily {
namespace {

namespace crafted = testing_support::crafted;

using crafted::Player;
using testing_support::FakeClock;
using testing_support::ListRandom;
using testing_support::TempDir;

// Goods are given as the digit characters the record stores, and their sum is the score. The last
// name is fixed, so a player made as "A" is listed as "A X".
Player WithGoods(const std::string& first, char house, char car, char business, char furniture) {
  Player p;
  p.first = first;
  p.last = "X";
  p.house = house;
  p.car = car;
  p.business = business;
  p.furniture = furniture;
  return p;
}

class TopListTaskTest : public ::testing::Test {
 protected:
  TopListTaskTest() {
    clock.SetDate(1990, 12, 24);
    clock.Set(6, 5, 9);
  }
  // DailyCrimeLord is set by hand because task 1 does not run here; the empty default is a day
  // without a crime lord.
  void Run(const std::string& bulletin, const std::string& crime_lord = "") {
    DailyRun run(platform::SystemDataIo(), clock, random);
    run.DailyCrimeLord = crime_lord;
    TopListTask(run, bulletin);
    notes = run.notes;
  }
  TempDir dir;
  FakeClock clock;
  ListRandom random{{0.5}};
  std::vector<std::string> notes;
};

// B and C tie at 12, and B, earlier in the file, takes the first place. The level shown is a
// quarter of the score: 12 gives 3 and 4 gives 1.
TEST_F(TopListTaskTest, TiedScoresAndEmptyPlaces) {
  // Scores 4, 12, 12 in file order A, B, C.
  dir.Write("SKULUSER", crafted::Bytes({WithGoods("A", '1', '1', '1', '1'), WithGoods("B", '3', '3', '3', '3'),
                                        WithGoods("C", '5', '5', '2', '0')}));
  Run("SKULBLT");
  // What follows the number of a place nobody holds: no name, and the lowest rank.
  const std::string empty = "  .... Thug (0)";
  EXPECT_EQ(dir.Read("TENMOST"), crafted::Text({
                                     "",
                                     "                         The Top Ten Most Wanted List",
                                     "                         ----------------------------",
                                     "                         As of 12-24-1990 at 06:05:09",
                                     "",
                                     "          10.  " + empty,
                                     "           9.  " + empty,
                                     "           8.  " + empty,
                                     "           7.  " + empty,
                                     "           6.  " + empty,
                                     "           5.  " + empty,
                                     "           4.  " + empty,
                                     "           3.  A X  .... Robber (1)",
                                     "           2.  C X  .... Prowler (3)",
                                     "",
                                     "                   And The Most Wanted Criminal In Town Is:",
                                     "                   ----------------------------------------",
                                     "",
                                     "           1.  B X  .... Prowler (3)",
                                 }));
  std::string plain = dir.Read("SKULBLT");
  EXPECT_TRUE(plain.starts_with("\r\n                                Skulkton Door      \r\n"));
  EXPECT_TRUE(plain.ends_with("           This town is not bad enough ... yet!\r\n"));
  EXPECT_TRUE(dir.Read("SKULBLTG").starts_with("\x1b[2J\r\n\x1b[1;32m"));
  // With no TOPSKUL to start from and no crime lord, both reigns are written as No_one with 0
  // days.
  EXPECT_EQ(dir.Read("TOPSKUL"), crafted::Reign("No_one", 0) + crafted::Reign("No_one", 0));
}

// TOPSKUL holds the all-time reign first and the current one second. Al X's current 4 days become
// 5, which beats Old Boss's 4, so both entries end as Al X with 5.
TEST_F(TopListTaskTest, SkulbragFromSkulpermAndTheHallOfFame) {
  dir.Write("SKULUSER", crafted::Bytes({WithGoods("Al", '5', '5', '5', '5')}));
  dir.Write("TOPSKUL", crafted::Reign("Old Boss", 4) + crafted::Reign("Al X", 4));
  // The lower-case name must still be found as SKULPERM, and a bare line feed must end a line as
  // well as the CR LF pair does.
  dir.Write("skulperm", "Welcome!\r\n\r\nRules apply.\n");
  Run("BLT", "Al X");
  EXPECT_EQ(dir.Read("TOPSKUL"), crafted::Reign("Al X", 5) + crafted::Reign("Al X", 5));
  EXPECT_EQ(dir.Read("SKULBRAG"), crafted::Text({"--- Skulkton Update ---", "", "Welcome!", "", "Rules apply.", "",
                                                 "-------------------------", "", "(As of 12-24-1990 at 06:05:09)", "",
                                                 "The most wanted criminal in town's Al X who is a Crime Lord!", "",
                                                 "-------------------------"}));
  // The bulletin takes the hall of fame after its update, hence 5 days and not the 4 on disk
  // before.
  EXPECT_TRUE(dir.Read("BLT").ends_with("           Al X who reigned 5 days as Crime Lord!\r\n"));
}

TEST_F(TopListTaskTest, WithoutSkulpermOrBulletinName) {
  dir.Write("SKULUSER", crafted::Bytes({WithGoods("Al", '0', '0', '0', '0')}));
  Run("");
  EXPECT_EQ(notes, std::vector<std::string>{"No bulletin name was given, so no bulletins were written."});
  // With no permanent lines the two blank lines around them meet, and the rule follows at once.
  EXPECT_TRUE(dir.Read("SKULBRAG").starts_with("--- Skulkton Update ---\r\n\r\n\r\n-------------------------\r\n"));
  EXPECT_TRUE(dir.Exists("TENMOST"));
  EXPECT_TRUE(dir.Exists("TOPSKUL"));
  // The colour bulletin's name is the plain one plus "G", so an empty name let through would leave
  // a file called just "G".
  EXPECT_FALSE(dir.Exists("G"));
}

// No SKULUSER is written here, which has to count as a game without players and not as a failure.
TEST_F(TopListTaskTest, NoPlayersStillGetsItsListsDatedToday) {
  dir.Write("TENMOST", "old list\r\n");
  dir.Write("TOPSKUL", crafted::Reign("Old Boss", 4) + crafted::Reign("No_one", 0));
  Run("SKULBLT", "");
  std::string list = dir.Read("TENMOST");
  EXPECT_NE(list.find("As of 12-24-1990 at 06:05:09"), std::string::npos) << list;
  EXPECT_NE(list.find("           1.    .... Thug (0)"), std::string::npos) << list;
  // A day without a crime lord leaves the all-time reign alone, and a current reign of No_one
  // stays at 0.
  EXPECT_EQ(dir.Read("TOPSKUL"), crafted::Reign("Old Boss", 4) + crafted::Reign("No_one", 0));
  EXPECT_NE(dir.Read("SKULBLT").find("As of 12-24-1990"), std::string::npos);
  EXPECT_TRUE(dir.Exists("SKULBLTG"));
  EXPECT_NE(dir.Read("SKULBRAG").find("(As of 12-24-1990 at 06:05:09)"), std::string::npos);
  // Having no players is not remarked on; the only note comes from a missing bulletin name.
  EXPECT_TRUE(notes.empty());
}

TEST_F(TopListTaskTest, NoPlayersAndNoBulletinNameStillSaysSo) {
  Run("");
  EXPECT_EQ(notes, std::vector<std::string>{"No bulletin name was given, so no bulletins were written."});
  EXPECT_TRUE(dir.Exists("TENMOST"));
  EXPECT_FALSE(dir.Exists("SKULBLT"));
}

// A X scores 20 and ranks as Crime Lord, with a current reign of 2 days. Moving the hall on by a
// day would change that entry, so equal bytes prove it was only read.
TEST_F(TopListTaskTest, WrittenAgainTheListsLeaveTheHallOfFameAsItIs) {
  dir.Write("SKULUSER", crafted::Bytes({WithGoods("A", '5', '5', '5', '5')}));
  dir.Write("TOPSKUL", crafted::Reign("Old Boss", 4) + crafted::Reign("A X", 2));
  DailyRun run(platform::SystemDataIo(), clock, random);
  TopListsAgain(run, "NEWBLT");
  EXPECT_EQ(dir.Read("TOPSKUL"), crafted::Reign("Old Boss", 4) + crafted::Reign("A X", 2));
  EXPECT_NE(dir.Read("NEWBLT").find("A X  .... Crime Lord (5)"), std::string::npos) << dir.Read("NEWBLT");
  // The hall as it stands still reaches the bulletin, through its first entry.
  EXPECT_NE(dir.Read("NEWBLT").find("Old Boss who reigned 4 days"), std::string::npos);
  EXPECT_TRUE(dir.Exists("NEWBLTG"));
  EXPECT_NE(dir.Read("TENMOST").find("A X  .... Crime Lord (5)"), std::string::npos);
}

// Player 1234 alone scores 9, the others 1. He sits deep in the file, so a ranking that stopped
// after an early part of it would miss him; 9 gives level 2.
TEST_F(TopListTaskTest, MoreThanATableOfPlayersAreRanked) {
  std::vector<Player> players;
  for (int i = 0; i < 1500; ++i) players.push_back(WithGoods("P" + std::to_string(i), '0', '0', '0', i == 1234 ? '9' : '1'));
  dir.Write("SKULUSER", crafted::Bytes(players));
  Run("SKULBLT");
  EXPECT_TRUE(dir.Read("TENMOST").ends_with("           1.  P1234 X  .... Thief (2)\r\n"));
}

}  // namespace
}  // namespace daily
