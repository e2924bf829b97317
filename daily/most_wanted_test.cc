/*
 * Checks the text builders against exact lines, spaces included, with one small list and one fixed
 * time. The plain list is compared whole and the plain bulletin by chosen lines and its tail. The
 * coloured bulletin is then checked mostly against the plain one, so that test fails when the two
 * drift apart.
 */
#include "daily/most_wanted.h"

#include <gtest/gtest.h>

namespace daily {
namespace {

const Stamp kStamp{"12-24-1990", "23:59:07"};

// Places 4 to 10 keep their default values, so the tests cover empty places as well. The first two
// players tie on rank and level: their order comes from the array, as the builders do not sort.
TopTen ThreePlayers() {
  TopTen top;
  top[0] = {"Bob Bee", "Prowler", 3};
  top[1] = {"Cy Sea", "Prowler", 3};
  top[2] = {"Al Ay", "Robber", 1};
  return top;
}

// Place 10 comes first and place 1 last, under its own heading. An empty place still gets its
// line, with four spaces between the label and the dots.
TEST(TenMostLines, WholeList) {
  std::vector<std::string> expected = {
      "",
      "                         The Top Ten Most Wanted List",
      "                         ----------------------------",
      "                         As of 12-24-1990 at 23:59:07",
      "",
      "          10.    .... Thug (0)",
      "           9.    .... Thug (0)",
      "           8.    .... Thug (0)",
      "           7.    .... Thug (0)",
      "           6.    .... Thug (0)",
      "           5.    .... Thug (0)",
      "           4.    .... Thug (0)",
      "           3.  Al Ay  .... Robber (1)",
      "           2.  Cy Sea  .... Prowler (3)",
      "",
      "                   And The Most Wanted Criminal In Town Is:",
      "                   ----------------------------------------",
      "",
      "           1.  Bob Bee  .... Prowler (3)",
  };
  EXPECT_EQ(TenMostLines(ThreePlayers(), kStamp), expected);
}

TEST(PlainBulletinLines, HeadAndTail) {
  std::vector<std::string> lines = PlainBulletinLines(ThreePlayers(), kStamp, {"John Doe", 5});
  // 6 lines of head, 9 runners-up and 8 of tail. Place 10 is therefore at index 6, place 2 at 14,
  // and the tail starts at 15.
  ASSERT_EQ(lines.size(), 23u);
  EXPECT_EQ(lines[0], "");
  // The six spaces after the title are part of the line.
  EXPECT_EQ(lines[1], "                                Skulkton Door      ");
  EXPECT_EQ(lines[4], "                         As of 12-24-1990 at 23:59:07");
  EXPECT_EQ(lines[6], "          10.    .... Thug (0)");
  EXPECT_EQ(lines[14], "           2.  Cy Sea  .... Prowler (3)");
  const std::vector<std::string> tail = {
      "",
      "                   And The Most Wanted Criminal In Town Is:",
      "           --------------------------------------------------------",
      "           1.  Bob Bee  .... Prowler (3)",
      "",
      "                   The Most Feared Criminal Of All Time Is:",
      "           --------------------------------------------------------",
      "           John Doe who reigned 5 days as Crime Lord!",
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 15, lines.end()), tail);
  // The name "No_one" means nobody has reigned yet, and the whole line is replaced, not just the
  // name.
  EXPECT_EQ(PlainBulletinLines(ThreePlayers(), kStamp, {"No_one", 0}).back(),
            "           This town is not bad enough ... yet!");
}

TEST(ColourBulletinLines, ColoursBeforeEachPiece) {
  std::vector<std::string> lines = ColourBulletinLines(ThreePlayers(), kStamp, {"John Doe", 5});
  // Each full-line check below is a colour sequence plus the plain line at the same index, which
  // works only while both bulletins have equally many lines.
  std::vector<std::string> plain = PlainBulletinLines(ThreePlayers(), kStamp, {"John Doe", 5});
  ASSERT_EQ(lines.size(), plain.size());
  EXPECT_EQ(lines[0], "\x1b[2J");
  EXPECT_EQ(lines[1], "\x1b[1;32m" + plain[1]);
  EXPECT_EQ(lines[2], "\x1b[1;31m" + plain[2]);
  EXPECT_EQ(lines[3], "\x1b[1;33m" + plain[3]);
  EXPECT_EQ(lines[4], "\x1b[1;36m" + plain[4]);
  EXPECT_EQ(lines[5], "");
  // A runner-up changes colour four times: green label, blue name, magenta dots, white rank. Place
  // 1, at index 18, uses blue, yellow, white and green instead.
  EXPECT_EQ(lines[14], "\x1b[1;32m           2.  \x1b[1;34mCy Sea\x1b[1;35m  .... \x1b[1;37mProwler (3)");
  EXPECT_EQ(lines[15], "");
  EXPECT_EQ(lines[16], "\x1b[1;31m" + plain[16]);
  EXPECT_EQ(lines[17], "\x1b[1;36m" + plain[17]);
  EXPECT_EQ(lines[18], "\x1b[1;34m           1.  \x1b[1;33mBob Bee\x1b[1;37m  .... \x1b[1;32mProwler (3)");
  EXPECT_EQ(lines[20], "\x1b[1;37m" + plain[20]);
  EXPECT_EQ(lines[21], "\x1b[1;35m" + plain[21]);
  // The space before 5 comes from the number text, so it falls after the blue sequence and not
  // before it.
  EXPECT_EQ(lines[22], "\x1b[1;32m           John Doe\x1b[1;33m who reigned\x1b[1;34m 5\x1b[1;33m days as Crime Lord!");
  EXPECT_EQ(ColourBulletinLines(ThreePlayers(), kStamp, {"No_one", 0}).back(),
            "\x1b[1;33m           This town is not bad enough ... yet!");
}

TEST(UpdateLines, PermanentTextThenTheMostWanted) {
  const std::vector<std::string> expected = {
      "--- Skulkton Update ---",
      "",
      "Welcome to the city.",
      "",
      "Be nice.",
      "",
      "-------------------------",
      "",
      "(As of 12-24-1990 at 23:59:07)",
      "",
      "The most wanted criminal in town's Bob Bee who is a Prowler!",
      "",
      "-------------------------",
  };
  EXPECT_EQ(UpdateLines({"Welcome to the city.", "", "Be nice."}, ThreePlayers(), kStamp), expected);
  // Without permanent text only its three lines go; the empty lines around it stay, which leaves
  // ten.
  EXPECT_EQ(UpdateLines({}, ThreePlayers(), kStamp).size(), expected.size() - 3);
}

}  // namespace
}  // namespace daily
