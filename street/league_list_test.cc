/*
 * Runs the league list against a fixture door whose data files are written by each test, and
 * compares the exact bytes sent to the caller. Some tests go through StreetCommand, so that the
 * command and menu line are seen to depend on the league's name; the last calls LeagueList
 * directly to check the empty table and paging.
 */
#include "street/league_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "records/league_table.h"
#include "street/street_fixture.h"
#include "tests/paths.h"

namespace street {
namespace {

records::LeagueStanding Board(const std::string& id, const std::string& name, std::vector<records::LeaguePlace> top) {
  return {id, name, 20808, "12-21-2026", "No_one", 0, std::move(top)};
}

// `place` comes already padded, as "   1. ", so the column width is checked too.
std::string Entry(const std::string& place, const std::string& name, const std::string& rank, const std::string& board) {
  return place + name + "  .... " + rank + "  of " + board + "\r\n";
}

// The menu file from the source tree, read as binary so that its line ends stay as they are.
std::string Menu() {
  std::ifstream in(testing_support::SourceDir() + "/game/SKULMENU.STR", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// With no league name set, "l" gets the same answer as an unknown command and the caller stays at
// the prompt.
TEST(LeagueListTest, OutsideALeagueThereIsNoSuchCommand) {
  StreetFixture f;
  f.remote.dir.Write("SKULMENU.STR", Menu());
  EXPECT_EQ(StreetCommand(f.g, "l"), Next::kStreetPrompt);
  EXPECT_EQ(f.Sent(), "Type (H) or (?) if you need a list of commands.\r\n");
  f.ClearSent();
  StreetCommand(f.g, "h");
  EXPECT_EQ(f.Sent().find("  L  "), std::string::npos);
}

TEST(LeagueListTest, InALeagueTheMenuListsItAndItShowsEveryBoardsCrooksMostWantedFirst) {
  StreetFixture f;
  f.s.site.League = "Dark";
  f.remote.dir.Write("SKULMENU.STR", Menu());
  StreetCommand(f.g, "?");
  EXPECT_TRUE(f.Sent().ends_with("  L  The league's most wanted, on every board of Dark\r\n"));

  // The crooks are stored by board with 13, 20 and 3 as their last values, so the expected order
  // 20, 13, 3 has to mix the boards: Beta, Alpha, Beta.
  f.remote.dir.Write(records::kLeagueFileName,
                     records::EncodeLeagueTable({Board("ALPHA", "Alpha BBS", {{"Joe Crook", "", 0, 13}}),
                                                 Board("BETA", "Beta BBS", {{"Max Ax", "", 0, 20}, {"Sue Tie", "", 0, 3}})}));
  f.ClearSent();
  f.Type("\r");
  EXPECT_EQ(StreetCommand(f.g, "l"), Next::kStreetTop);
  EXPECT_EQ(f.Sent(), "\f\r\n" + Centre(30) + "The League's Most Wanted: Dark\r\n" + Centre(40) + std::string(40, '-') +
                          "\r\n\r\n" + Entry("   1. ", "Max Ax", "Crime Lord (5)", "Beta BBS") +
                          Entry("   2. ", "Joe Crook", "Prowler (3)", "Alpha BBS") +
                          Entry("   3. ", "Sue Tie", "Thug (0)", "Beta BBS") + "\r\n" + kPause);
}

TEST(LeagueListTest, AnEmptyLeagueSaysSoAndALongOnePagesWithMorePrompts) {
  StreetFixture f;
  f.s.site.League = "Dark";
  // Enter answers the closing pause, which comes even when there is nothing to list; no league
  // file has been written yet.
  f.Type("\r");
  LeagueList(f.g);
  EXPECT_NE(f.Sent().find("No board of the league has sent its crooks yet.\r\n\r\n" + kPause), std::string::npos);

  std::vector<records::LeagueStanding> boards;
  for (int b = 1; b <= 3; ++b) {
    std::vector<records::LeaguePlace> top;
    // Each board's ten crooks run from 20 down to 11, so the thirty together overrun one page.
    for (int k = 0; k < 10; ++k) top.push_back({"Crook" + std::to_string(b) + "x" + std::to_string(k), "", 0, 20 - k});
    boards.push_back(Board("B" + std::to_string(b), "Board " + std::to_string(b), top));
  }
  f.remote.dir.Write(records::kLeagueFileName, records::EncodeLeagueTable(boards));
  f.ClearSent();
  f.Type("n\r");
  EXPECT_EQ(LeagueList(f.g), Next::kStreetTop);
  size_t more = f.Sent().find("More: (H)elp? ");
  ASSERT_NE(more, std::string::npos);
  // Three heading lines and 19 crooks make the 22 lines before the first More prompt.
  EXPECT_NE(f.Sent().rfind("  19. ", more), std::string::npos);
  EXPECT_EQ(f.Sent().rfind("  20. ", more), std::string::npos);
  EXPECT_EQ(f.Sent().find("  20. "), std::string::npos);  // stopped there, and no pause after
  EXPECT_EQ(f.Sent().find("Please press"), std::string::npos);
}

}  // namespace
}  // namespace street
