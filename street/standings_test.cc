/*
 * Checks the status screen, the player list and the purchase answers by the exact text the caller
 * receives. Each test builds a StreetFixture, types in advance the keys that the prompts will
 * consume, runs one operation and compares Sent(). The helpers build the expected lines
 * independently of the code under test, and UserFile supplies numbered players for the list. The
 * paging tests depend on the number of typed keys matching the number of prompts.
 */
#include "street/standings.h"

#include <gtest/gtest.h>

#include "platform/data_io.h"
#include "platform/failure.h"
#include "records/name_tables.h"
#include "street/street_fixture.h"
#include "tests/faulty_data_io.h"

namespace street {
namespace {

// The full-width line as the caller receives it: 79 underscores and a line end.
std::string Rule() { return std::string(79, '_') + "\r\n"; }

// `left` carried on to column 41, then `right`.
std::string TwoColumns(const std::string& left, const std::string& right) {
  // The comparison guards an unsigned subtraction: for a left part over 40 characters, 40 minus
  // its size would wrap to a huge count.
  return left + std::string(left.size() < 40 ? 40 - left.size() : 0, ' ') + right + "\r\n";
}

// The thresholds themselves are records::RankFor's (name_tables_test.cc);
// here, that all four goods count and that the level the places read moves
// only when a rank is computed again.
TEST(RankTest, TheLevelMovesOnlyWhenTheRankIsComputed) {
  // Goods of 3, 3, 3 and 4 give level 3. Taking the furniture away must first leave g.Level at 3,
  // and only the second ComputeRank brings it down to 2.
  StreetFixture f;
  records::PlayerRecord& p = f.g.Player;
  p.HouseType = 3;
  p.CarType = 3;
  p.BusinessType = 3;
  p.FurnitureType = 4;
  EXPECT_EQ(ComputeRank(f.g).RankName, "Prowler");
  EXPECT_EQ(f.g.Level, 3);
  p.FurnitureType = 0;  // a theft of his furniture
  EXPECT_EQ(f.g.Level, 3);
  EXPECT_EQ(ComputeRank(f.g).RankName, "Thief");
  EXPECT_EQ(f.g.Level, 2);
}

TEST(StatusScreenTest, EveryRowPutsItsRightColumnAtColumn41) {
  StreetFixture f;
  records::PlayerRecord& p = f.g.Player;
  p.Location = records::kPoliceHq;
  p.CarType = 4;
  p.BusinessType = 3;
  p.FurnitureType = 1;
  p.LoanOwed = 1500;
  p.LoanDaysLeft = 3;
  p.TimesCaught = 2;
  p.Bullets = 120;
  p.HasAlarm = "Y";
  // Keeping the screen and leaving out the pause means Sent() holds nothing but the rows, so the
  // whole text can be compared at once.
  StatusScreen(f.g, true, false);
  std::string expected = TwoColumns("Name: JOHN Smith", "Level: Thief (2)") + Rule() + "\r\n" +
                         TwoColumns("Liquid money: $250", "High card to stop taking: 9") +
                         TwoColumns("Char.  Trait: Whine", "Max loan w/ playing bac.: $1000") +
                         TwoColumns("$ owed to LS: $1500", "# days left to  pay loan: 3 day(s)!") +
                         TwoColumns("Current Loc.: Police Headquarters", "# of times caught by cop: 2") +
                         TwoColumns("Type  of car: Mercy-Bends", "Type of  furniture owned: Lawn Chair") +
                         TwoColumns("Type of bus.: Small Company", "Type of  house currently: No house!") +
                         TwoColumns("Last date on: 12-19-1990", "Burgler alarm  installed: Y") +
                         TwoColumns("# of bullets: 120", "Number of  grenades left: 0") + Rule() + "\r\n";
  EXPECT_EQ(f.Sent(), expected);
  // Checks the expected text itself: a slip in TwoColumns would otherwise go unnoticed if the
  // screen made the same one.
  EXPECT_EQ(expected.find("High card"), expected.find("Liquid") + 40);
}

// With its label the name takes 42 characters, two more than the left column holds, so "Level:"
// must follow without a blank and without cutting the name. The fixture's player has no loan days
// and no goods, hence "Nothing due!" and level 0.
TEST(StatusScreenTest, NothingDueALongNameAndTheClosingPause) {
  StreetFixture f;
  f.s.CallerFirstName = "BARTHOLOMEW";
  f.s.CallerLastName = "VANDERSCHOOTEN-ABERNATHY";
  f.Type("\r");
  StatusScreen(f.g, false, true);
  const std::string& sent = f.Sent();
  EXPECT_TRUE(sent.starts_with("\f\r\nName: BARTHOLOMEW VANDERSCHOOTEN-ABERNATHYLevel: Thug (0)\r\n")) << sent;
  EXPECT_NE(sent.find("# days left to  pay loan: Nothing due!\r\n"), std::string::npos);
  EXPECT_TRUE(sent.ends_with(Rule() + "\r\n" + kPause)) << sent;
}

// Works entirely in its constructor and keeps nothing, so it has to be made before the list is
// run. It replaces the whole player file.
struct UserFile {
  // Writes `count` players; player 2 has an inner space in his first name,
  // every fourth owns a little of everything.
  explicit UserFile(StreetFixture& f, int count) {
    std::string bytes;
    for (int n = 1; n <= count; ++n) {
      // Players 4, 8, 12 and so on get 1 in all four goods and show as Robber (1); the rest own
      // nothing and show as Thug (0).
      int goods = n % 4 == 0 ? 1 : 0;
      bytes += StoredPlayer(n == 2 ? "MARY ANN" : "CROOK" + std::to_string(n), "Jones", goods, goods, goods, goods);
    }
    // Goes straight into the directory and not through the game's data io, so an injected fault
    // meets only the operation under test.
    f.remote.dir.Write("SKULUSER", bytes);
  }
};

// `number_and_name` ends in a blank and may have at most 40 characters, since the subtraction is
// unsigned. "    1. CROOK1 Jones " has 20, so 20 dots follow.
std::string Entry(const std::string& number_and_name, const std::string& rank) {
  return number_and_name + std::string(40 - number_and_name.size(), '.') + " Level: " + rank + "\r\n";
}

// The first read is made to fail, and the error must leave UserList as a Failure instead of ending
// the list as if the file were short. Three players fit one read, so a count of 1 also shows that
// the read is not tried again.
TEST(UserListTest, AFailedReadOfThePlayerFileIsAFailureForTheTrap) {
  testing_support::FaultyDataIo io(platform::SystemDataIo());
  StreetFixture f(io);
  UserFile users(f, 3);
  io.FailCall(testing_support::FaultyDataIo::Call::kRead, 1, testing_support::FaultyDataIo::Fault::kIoError);
  EXPECT_THROW(UserList(f.g, true), platform::Failure);
  EXPECT_EQ(io.Calls(testing_support::FaultyDataIo::Call::kRead), 1);  // the file is read in one piece
}

// Numbers fill five places before the full stop, so 1 and 10 end in the same column. "MARY ANN" is
// listed as MARY, without what follows the inner space. Twelve entries stay below the first page's
// 17, so the single Enter answers the closing pause.
TEST(UserListTest, EntriesAreNumberedRightAlignedWithDotsToColumn40) {
  StreetFixture f;
  UserFile users(f, 12);
  f.Type("\r");
  UserList(f.g, false);
  std::string heading =
      "\f\r\n" + Rule() + "\r\n" + Centre(30) + "List of Users and their Levels\r\n" + Rule() + "\r\n";
  std::string entries = Entry("    1. CROOK1 Jones ", "Thug (0)") + Entry("    2. MARY Jones ", "Thug (0)") +
                        Entry("    3. CROOK3 Jones ", "Thug (0)") + Entry("    4. CROOK4 Jones ", "Robber (1)");
  EXPECT_TRUE(f.Sent().starts_with(heading + entries)) << f.Sent();
  // The line end in front makes sure that the padding starts the line.
  EXPECT_NE(f.Sent().find("\r\n" + Entry("   10. CROOK10 Jones ", "Thug (0)")), std::string::npos);
  EXPECT_TRUE(f.Sent().ends_with(Entry("   12. CROOK12 Jones ", "Robber (1)") + "\r\n" + kPause));
}

// Where each More prompt comes: after the entry whose number precedes it.
std::vector<std::string> EntriesBeforeMore(const std::string& sent) {
  std::vector<std::string> found;
  for (size_t at = sent.find("More: (H)elp? "); at != std::string::npos; at = sent.find("More: (H)elp? ", at + 1)) {
    // Going back to "Level:" first lands inside the last entry, so line ends between it and the
    // prompt do not matter; the next step back finds where that entry's line begins.
    size_t line_start = sent.rfind("Level:", at);
    line_start = sent.rfind("\r\n", line_start);
    line_start = line_start == std::string::npos ? 0 : line_start + 2;
    found.push_back(sent.substr(line_start, 7));
  }
  return found;
}

// The second prompt comes at 17 + 22 = 39, and the six entries left do not fill a third page. The
// keys are "ns" with Enter for the first prompt, Enter for the second and Enter for the pause. Had
// non-stop been honoured, 39 would be missing.
TEST(UserListTest, PagesHold17EntriesThen22AndNonStopDoesNotSkipThem) {
  StreetFixture f;
  UserFile users(f, 45);
  f.Type("ns\r\r\r");
  UserList(f.g, false);
  EXPECT_EQ(EntriesBeforeMore(f.Sent()), (std::vector<std::string>{"   17. ", "   39. "}));
  EXPECT_TRUE(f.Sent().ends_with(Entry("   45. CROOK45 Jones ", "Thug (0)") + "\r\n" + kPause));
}

// Thirty players bring one prompt, after entry 17, and "n" there must keep entry 18 and the
// closing pause from appearing.
TEST(UserListTest, StoppingAtAMorePromptEndsTheListWithoutAPause) {
  StreetFixture f;
  UserFile users(f, 30);
  f.Type("n\r");
  UserList(f.g, false);
  EXPECT_EQ(f.Sent().find("   18. "), std::string::npos);
  EXPECT_EQ(f.Sent().find("Please press"), std::string::npos);
  // The stop ends that listing only: the next one runs to its end.
  f.ClearSent();
  // One Enter for the More prompt after entry 17, one for the closing pause.
  f.Type("\r\r");
  UserList(f.g, false);
  EXPECT_NE(f.Sent().find("   30. "), std::string::npos) << f.Sent();
}

// No player is stored and no key is typed: the heading and one empty line are all that may be
// sent, and any pause would find no answer.
TEST(UserListTest, SubroutineModeAndAnEmptyFileEndWithoutAPause) {
  StreetFixture f;
  UserList(f.g, true);
  std::string heading =
      "\f\r\n" + Rule() + "\r\n" + Centre(30) + "List of Users and their Levels\r\n" + Rule() + "\r\n";
  EXPECT_EQ(f.Sent(), heading + "\r\n");
}

// With nobody watching the local screen an entry goes to the caller as one
// piece: the caller gets the same bytes as when the sysop watches, colours,
// names with control bytes or filling their fields, and four-digit numbers
// included.
TEST(UserListTest, TheCallerGetsTheSameBytesWithOrWithoutTheSysopsScreen) {
  std::string players = StoredPlayer("EV", "ABCDEFGHIJKLMNO", 4, 4, 4, 4) + StoredPlayer("ABCDEFGHIJKLMNO", "SMITH") +
                        StoredPlayer("\x80\xff", "Jones", 1) + StoredPlayer("DEL", "Jones");
  // The control bytes are put into the encoded records, just behind the three-letter or two-letter
  // name; the expected entries below show the names without them.
  players[2] = '\x1b';                                          // "EV" and an escape
  players[3 * records::kPlayerRecordLength + 3] = '\x7f';       // "DEL" and a delete
  // Four players exist already, so numbering goes on from 5; 1003 is enough to reach four-digit
  // numbers.
  for (int n = 5; n <= 1003; ++n) players += StoredPlayer("CROOK" + std::to_string(n), "Jones");
  for (bool graphics : {false, true}) {
    std::string sent[2];
    for (bool headless : {false, true}) {
      StreetFixture f(graphics);
      f.s.HeadlessConsole = headless;
      f.remote.dir.Write("SKULUSER", players);
      // More prompts come after entries 17, 39 and so on up to 985, which makes 45; with the
      // closing pause 46 Enters are needed, and 50 cover them.
      f.Type(std::string(50, '\r'));
      UserList(f.g, false);
      sent[headless] = f.Sent();
    }
    EXPECT_EQ(sent[0], sent[1]) << graphics;
    // Gives the colour sequence only in graphics mode, so one expected line serves both rounds.
    auto in = [&](const char* sequence) { return std::string(graphics ? sequence : ""); };
    const std::string first = in("\x1b[1;31m") + "    1. " + in("\x1b[1;32m") + "EV ABCDEFGHIJKLMNO " +
                              in("\x1b[1;37m") + std::string(14, '.') + in("\x1b[1;36m") + " Level: Master Thief (4)\r\n";
    const std::string last = in("\x1b[1;31m") + " 1003. " + in("\x1b[1;32m") + "CROOK1003 Jones " + in("\x1b[1;37m") +
                             std::string(17, '.') + in("\x1b[1;36m") + " Level: Thug (0)\r\n";
    EXPECT_NE(sent[1].find(first), std::string::npos) << graphics;
    EXPECT_NE(sent[1].find(last), std::string::npos) << graphics;
    EXPECT_NE(sent[1].find("    4. " + in("\x1b[1;32m") + "DEL Jones "), std::string::npos) << graphics;
  }
}

// Three dates are in play: 12-18 in the stored record, 12-19 in the fixture's base and 12-01 in
// the player in memory. Finding 12-01 on file shows that the save wrote the player's own date.
// PlayerNo must be 1 for the save to reach the stored record. A house of 4 with nothing else gives
// level 1.
TEST(RankReportTest, SavesWithTheLoadedDateAndTellsTheNewRank) {
  StreetFixture f;
  f.remote.dir.Write("SKULUSER", StoredPlayer("JOHN", "Smith"));
  f.g.PlayerNo = 1;
  f.g.Player.LastDateOn = "12-01-1990";
  f.g.Player.HouseType = 4;
  EXPECT_EQ(RankReport(f.g), Next::kStreetPrompt);
  EXPECT_EQ(f.Sent(), "Your current rank is Robber (1)\r\n");
  records::PlayerRecord saved = records::DecodePlayer(f.remote.dir.Read("SKULUSER"));
  EXPECT_EQ(saved.HouseType, 4);
  EXPECT_EQ(saved.LastDateOn, "12-01-1990");
}

// No key is typed, so the text file has to be shown without a pause, directly after the centred
// line.
TEST(CrimeLordRefusalTest, NamesTheCrimeLordAndShowsHisTextWithoutAPause) {
  StreetFixture f;
  f.remote.dir.Write("CRIMELOR.D", "Hands off.\r\n");
  f.g.CrimeLordName = "BIG Al";
  EXPECT_EQ(CrimeLordRefusal(f.g), Next::kStreetPrompt);
  std::string line = "BIG Al is currently the Crime Lord of this city!";
  EXPECT_EQ(f.Sent(), "\r\n" + Centre(line.size()) + line + "\r\nHands off.\r\n");
}

}  // namespace
}  // namespace street
