/*
 * Checks the mall's thefts with scripted random draws and typed answers. The first tests call a
 * single theft directly and look at its odds, amount and cash; the later ones play whole visits
 * and compare the text sent, the next step and the player's state. Each theft uses two draws in a
 * fixed order, the amount and then the chance, and the amount's range depends on the store, so a
 * script must match the stores typed.
 */
#include "scenes/mall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/name_tables.h"
#include "street/street_fixture.h"

namespace scenes {
namespace {

using street::Centre;
using street::StreetFixture;
using testing_support::ListRandom;

using testing_support::Draw;

TEST(StealFromStoreTest, OddsOfTSucceedTTimesInAHundredAndOne) {
  StreetFixture f;
  for (int level = 0; level <= 5; ++level) {
    for (int store = 1; store <= kStoreCount; ++store) {
      int successes = 0;
      // All 101 possible draws are tried once, so the number of successes must equal the odds. A
      // draw of 0 counts as 100 and fails even at the highest odds, 99.
      for (int draw = 0; draw <= 100; ++draw) {
        // The amount of 10 is arbitrary, as it has no part in whether the theft succeeds.
        ListRandom draws({Draw(10, static_cast<int>(LargestTake(store))), Draw(draw, 100)});
        f.s.random = &draws;
        if (StealFromStore(f.g, level, store)) ++successes;
      }
      EXPECT_EQ(successes, StoreOdds(level, store)) << level << " " << store;
    }
  }
  EXPECT_EQ(StoreOdds(0, 5), 7);   // a Thug in the richest store
  EXPECT_EQ(StoreOdds(5, 1), 99);  // a Crime Lord fails on 100 alone
  EXPECT_EQ(StoreOdds(2, 3), 46);
}

TEST(StealFromStoreTest, TheTakeIsOneUpToTheStoresLargest) {
  struct Case {
    // An amount draw of 0 must still take 1 dollar, while the upper limit itself can be drawn.
    int store, amount_draw;
    float taken;
  } cases[] = {{1, 0, 1}, {1, 2500, 2500}, {1, 1234, 1234}, {5, 150000, 150000}, {4, 50000, 50000}};
  for (const Case& c : cases) {
    StreetFixture f;
    // A chance draw of 1 is within even the lowest odds, 7, so every case here succeeds.
    ListRandom draws({Draw(c.amount_draw, static_cast<int>(LargestTake(c.store))), Draw(1, 100)});
    f.s.random = &draws;
    EXPECT_EQ(StealFromStore(f.g, 0, c.store), c.taken) << c.store;
    EXPECT_EQ(f.g.Player.Cash, 250 + c.taken);
  }
  StreetFixture caught;
  // The amount of 500 is drawn before the capture is decided, yet must not reach the cash.
  ListRandom draws({Draw(500, 2500), Draw(0, 100)});
  caught.s.random = &draws;
  EXPECT_FALSE(StealFromStore(caught.g, 5, 1));  // 0 counts as 100
  EXPECT_EQ(caught.g.Player.Cash, 250);
}

std::string Greeting() {
  std::string welcome = "Welcome to Marrowick Software's Mall, JOHN!";
  return "\f\r\n" + Centre(welcome.size()) + welcome + "\r\n" + "The mall.\r\n";
}

const std::string kStorePrompt = "{ 45 min. left } Steal from which store [1-5] ( Enter )=none? ";

TEST(VisitMallTest, FiveTheftsAndTheGuardsSeeThePlayerOut) {
  StreetFixture f;
  f.remote.dir.Write("Mall.TXT", "The mall.\r\n");
  f.g.Player.Location = 2;
  std::vector<double> pairs;
  // 6000 is the largest take of store 2, which all five answers below pick.
  for (int i = 0; i < 5; ++i) pairs.insert(pairs.end(), {Draw(100, 6000), Draw(1, 100)});
  ListRandom draws(pairs);
  f.s.random = &draws;
  // The first answer, 25, must count as store 2 because just its first character is read, though
  // the whole answer is echoed.
  f.Type("25\r2\r2\r2\r2\r");
  EXPECT_EQ(VisitMall(f.g), street::Next::kStreetPrompt);
  std::string theft = kStorePrompt + "25\r\n\r\nYou managed to steal $100!\r\n\r\n";
  std::string expected = Greeting();
  for (int i = 0; i < 5; ++i) expected += i == 0 ? theft : kStorePrompt + "2\r\n\r\nYou managed to steal $100!\r\n\r\n";
  expected += "The guards think you look suspicious so they escort you out!\r\n";
  EXPECT_EQ(f.Sent(), expected);
  // The 250 at the start plus five takes of 100.
  EXPECT_EQ(f.g.Player.Cash, 750);
  EXPECT_TRUE(f.g.Greeted[2]);
}

TEST(VisitMallTest, ACaughtTheftEndsInTheCapture) {
  StreetFixture f;
  f.remote.dir.Write("Mall.TXT", "The mall.\r\n");
  f.g.Player.Location = 2;
  // Store 1 gives 2000, as 20 is within a Thug's odds of 42. In store 5 a draw of 8 is just above
  // the odds of 7, so the 80000 is never paid.
  ListRandom draws({Draw(2000, 2500), Draw(20, 100), Draw(80000, 150000), Draw(8, 100)});
  f.s.random = &draws;
  f.Type("1\r5\r");
  EXPECT_EQ(VisitMall(f.g), street::Next::kStreetPrompt);
  EXPECT_EQ(f.Sent(), Greeting() + kStorePrompt + "1\r\n\r\nYou managed to steal $2000!\r\n\r\n" + kStorePrompt +
                          "5\r\n\r\n"
                          "Caught! The guards are taking you to Police Headquarters ...\r\n"
                          "You have been caught by the police 1 times now.\r\n"
                          "They fined you $200. \r\n");
  // 250 and the 2000 stolen make 2250, less the fine of 200.
  EXPECT_EQ(f.g.Player.Cash, 2050);
  EXPECT_EQ(f.g.Player.Location, 5);
  EXPECT_EQ(f.g.Player.TimesCaught, 1);
}

TEST(VisitMallTest, AnyAnswerButOneToFiveLeavesWithoutATheft) {
  // Covers an empty answer, a letter, a blank, a minus sign and the digits on both sides of 1 to
  // 5.
  for (const char* answer : {"\r", "x\r", "0\r", "6\r", "9\r", "-1\r", " \r"}) {
    StreetFixture f;
    f.g.Greeted[2] = true;
    f.g.Player.Location = 2;
    f.Type(answer);
    EXPECT_EQ(VisitMall(f.g), street::Next::kStreetTop) << answer;
    EXPECT_EQ(f.Sent().find("steal $"), std::string::npos) << answer;
    EXPECT_EQ(f.g.Player.Cash, 250);
  }
}

TEST(VisitMallTest, EveryPieceInItsColour) {
  StreetFixture f(true);
  f.g.Greeted[records::kMall] = true;
  f.g.Player.Location = records::kMall;
  std::vector<double> pairs;
  for (int i = 0; i < 5; ++i) pairs.insert(pairs.end(), {Draw(100, 2500), Draw(1, 100)});
  ListRandom draws(pairs);
  f.s.random = &draws;
  f.Type("1\r1\r1\r1\r1\r");
  VisitMall(f.g);
  const std::string prompt = "\x1b[1;37m{\x1b[1;32m 45 min.\x1b[1;37m left } \x1b[1;33mSteal from which store [\x1b[1;31m1"
                             "\x1b[1;33m-\x1b[1;31m5\x1b[1;33m] \x1b[1;36m(\x1b[1;31m <\xC4\xC4\xD9 \x1b[1;36m)"
                             "\x1b[1;33m=none? \x1b[1;35m1\x1b[1;35m\r\n";
  const std::string theft =
      prompt + "\x1b[1;32m\r\n\x1b[1;34mYou managed to steal $\x1b[1;37m100!\r\n\x1b[1;32m\r\n";
  // Just the end of the output is compared: the last theft and the farewell, with their colour
  // codes.
  EXPECT_TRUE(f.Sent().ends_with(theft + "\x1b[1;36mThe guards think you look suspicious so they escort you out!\r\n"))
      << f.Sent();
}

}  // namespace
}  // namespace scenes
