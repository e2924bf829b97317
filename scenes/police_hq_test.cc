/*
 * Checks the bribe rules twice, first on BribeTip alone and then through whole visits to the
 * station. The visit tests queue typed keys in a fixture, run VisitPoliceHq and compare the bytes
 * sent, the place that comes next and the cash left. Desk builds the output that the plain-text
 * visits share up to the menu prompt, so each case adds only what follows the player's choice.
 */
#include "scenes/police_hq.h"

#include <gtest/gtest.h>

#include <string>

#include "records/name_tables.h"
#include "street/street_fixture.h"

namespace scenes {
namespace {

using street::Centre;
using street::StreetFixture;

constexpr char kCheapest[] = "You're the cheapest crook I've met!";
constexpr char kPark[] = "It's easier to steal from people in the park than from stores!";
constexpr char kGrenades[] = "You have to spend as much in grenades as the cost of a house to destroy it.";
constexpr char kBaccarat[] = "Easy way to lower a person's rank: beat him in baccarat and make him borrow $!";
constexpr char kRetire[] = "Thanks! I'm a rich man now, and I can retire!";
// The reply to a bribe larger than the cash, which then stays untouched.
constexpr char kTooPoor[] = "I know that you're not rich enough to pay me that!";

// Thresholds are exclusive: 500 still buys the cheapest tip and 501 the next one. The rows stand
// on both sides of a limit where they can, so moving one by a dollar breaks a row.
TEST(BribeTipTest, TheHighestThresholdPassedChoosesTheTip) {
  struct Case {
    double bribe;
    const char* tip;
  } cases[] = {
      {1, kCheapest},
      {500, kCheapest},
      {501, kPark},
      {1000, kPark},
      {1001, kGrenades},
      {7500, kGrenades},
      {7501, "Green, purple, blue, orange, clear and eyes."},
      {105001, "There can only be one Crime Lord."},
      {200000, "Drunkard, mailman, high school, college, turtle and robotic cop."},
      {200001, "If we catch you more than 350 times, we strip you of everything you own."},
      {320000, kBaccarat},
      {320001, kRetire},
      {5e6, kRetire},
  };
  for (const Case& c : cases) {
    // More than the largest bribe of 5,000,000, so no row runs into the reply for a bribe beyond
    // the cash.
    float cash = 1e7f;
    BribeAnswer answer = BribeTip(c.bribe, cash);
    EXPECT_EQ(answer.Tip, c.tip) << c.bribe;
    EXPECT_EQ(answer.Bribe, c.bribe);
    // Whole numbers up to 16,777,216 are exact in a float, so the exact comparison is sound for
    // these amounts.
    EXPECT_EQ(cash, 1e7f - static_cast<float>(c.bribe)) << c.bribe;
  }
}

// A bribe equal to the cash is paid and leaves 0. One dollar more is refused but still reported as
// offered, while -50 is reported as 0 and must not raise the cash to 150.
TEST(BribeTipTest, ABribeIsPaidOnlyWhenTheCashCoversIt) {
  struct Case {
    double bribe;
    float cash;
    const char* tip;
    double bribe_after;
    float cash_after;
  } cases[] = {
      {1000, 1000, kPark, 1000, 0},
      {1001, 1000, kTooPoor, 1001, 1000},
      {500, 499, kTooPoor, 500, 499},
      {0, 100, kCheapest, 0, 100},
      {-50, 100, kCheapest, 0, 100},
  };
  for (const Case& c : cases) {
    float cash = c.cash;
    BribeAnswer answer = BribeTip(c.bribe, cash);
    EXPECT_EQ(answer.Tip, c.tip) << c.bribe;
    EXPECT_EQ(answer.Bribe, c.bribe_after) << c.bribe;
    EXPECT_EQ(cash, c.cash_after) << c.bribe;
  }
}

// What a first visit sends: the centred welcome, the place's text file, a pause, then a new screen
// with the menu.
std::string Desk() {
  std::string welcome = "Welcome to Marrowick Software's Police, JOHN!";
  return "\f\r\n" + Centre(welcome.size()) + welcome + "\r\n" + "The station.\r\n" + street::kPause + "\f\r\n" +
         "\"What do you want?\", snarls a desk Sergeant.\r\n\r\n"
         "B)ribe Sergeant for clues, or R)ead most wanted list ( Enter )=leave? ";
}

struct PoliceFixture : StreetFixture {
  PoliceFixture() {
    remote.dir.Write("Police.TXT", "The station.\r\n");
    g.Player.Location = 5;
  }
};

// The first Enter answers the pause after the welcome, and B then picks the bribe. The offer is
// echoed as typed but loses its fraction before it is paid: 2999.99 becomes $2999 and leaves 2001
// of 5000. An empty, zero, negative or wordy offer gets the threat of arrest and costs nothing.
TEST(VisitPoliceHqTest, ABribeBuysATip) {
  struct Case {
    const char* typed;
    float cash;
    std::string reply;
    float cash_after;
  } cases[] = {
      {"2999.99", 5000, "For $2999, I'll tell you this:\r\n\r\n" + std::string(kGrenades) + "\r\n", 2001},
      {"6000", 5000, "For $6000, I'll tell you this:\r\n\r\n" + std::string(kTooPoor) + "\r\n", 5000},
      {"5000", 5000, "For $5000, I'll tell you this:\r\n\r\n" + std::string(kGrenades) + "\r\n", 0},
      {"", 5000, "Why, I have a good mind to arrest you, you crook!\r\n", 5000},
      {"0", 5000, "Why, I have a good mind to arrest you, you crook!\r\n", 5000},
      {"-300", 5000, "Why, I have a good mind to arrest you, you crook!\r\n", 5000},
      {"lots", 5000, "Why, I have a good mind to arrest you, you crook!\r\n", 5000},
  };
  for (const Case& c : cases) {
    PoliceFixture f;
    f.g.Player.Cash = c.cash;
    f.Type("\rB\r" + std::string(c.typed) + "\r");
    EXPECT_EQ(VisitPoliceHq(f.g), street::Next::kStreetPrompt);
    EXPECT_EQ(f.Sent(), Desk() + "B\r\nHow much ya willin' ta offer, son? " + c.typed + "\r\n" + c.reply) << c.typed;
    EXPECT_EQ(f.g.Player.Cash, c.cash_after) << c.typed;
  }
}

TEST(VisitPoliceHqTest, TheMostWantedListOrNothing) {
  PoliceFixture f;
  f.remote.dir.Write("TENMOST", "\r\n    The Top Ten Most Wanted List\r\n");
  f.Type("\rr\r");
  EXPECT_EQ(VisitPoliceHq(f.g), street::Next::kStreetPrompt);
  EXPECT_EQ(f.Sent(), Desk() + "r\r\n\r\n    The Top Ten Most Wanted List\r\n");

  PoliceFixture leave;
  // A player already greeted sees no welcome and no pause, so the keys begin with the menu choice.
  leave.g.Greeted[5] = true;
  leave.Type("x\r");
  EXPECT_EQ(VisitPoliceHq(leave.g), street::Next::kStreetPrompt);
  EXPECT_TRUE(leave.Sent().ends_with("=leave? x\r\n")) << leave.Sent();
  // 250 is the cash the fixture starts with.
  EXPECT_EQ(leave.g.Player.Cash, 250);
}

TEST(VisitPoliceHqTest, EveryPieceInItsColour) {
  // In colour the prompt draws the Enter key with symbols where plain text spells the word out.
  const std::string desk = "\x1b[1;31m\"What do you want?\", snarls a desk Sergeant.\r\n\x1b[1;32m\r\n"
                           "\x1b[1;32mB)\x1b[1;37mribe Sergeant for clues, or \x1b[1;33mR)\x1b[1;37mead most wanted list "
                           "\x1b[1;36m(\x1b[1;31m <\xC4\xC4\xD9 \x1b[1;36m)\x1b[1;37m=leave? \x1b[1;35mb\x1b[1;35m\r\n"
                           "\x1b[1;36mHow much ya willin' ta offer, son? ";
  struct Case {
    const char* typed;
    std::string reply;
  } cases[] = {
      {"600", "\x1b[1;33mFor $600, I'll tell you this:\r\n\x1b[1;32m\r\n\x1b[1;31m" + std::string(kPark) + "\r\n"},
      {"0", "\x1b[1;33mWhy, I have a good mind to arrest you, you crook!\r\n"},
  };
  for (const Case& c : cases) {
    StreetFixture f(true);
    f.g.Greeted[records::kPoliceHq] = true;
    f.g.Player.Location = records::kPoliceHq;
    f.g.Player.Cash = 1000;
    f.Type("b\r" + std::string(c.typed) + "\r");
    VisitPoliceHq(f.g);
    std::string echo;
    // The echo sends a colour code before each typed character, so 600 comes back as three coded
    // pieces.
    for (char ch : std::string(c.typed)) echo += "\x1b[1;35m" + std::string(1, ch);
    EXPECT_TRUE(f.Sent().ends_with(desk + echo + "\x1b[1;35m\r\n" + c.reply)) << f.Sent();
  }
}

}  // namespace
}  // namespace scenes
