/*
 * Drives trips, muggings and the menus through a StreetFixture and compares the exact text sent
 * with the cash, place and turns left behind. Each case builds its own fixture, so nothing carries
 * over between cases. Random draws are listed in the order the code asks for them: first the roll
 * for the trip, then the percent a mugger takes. Typed input has to include the Enter that ends
 * the pause after a trip or a refusal.
 */
#include "street/travel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/name_tables.h"
#include "street/street_fixture.h"
#include "tests/fakes.h"

namespace street {
namespace {

using testing_support::Draw;
using testing_support::ListRandom;


// Above the highest chance in the table, 70 on foot, so the trip stays quiet whatever the way.
constexpr double kNeverMugged = 0.9999;  // a roll of 100

// Tries fares at or near their limit: $29 is refused by the cab, $30 is taken and leaves nothing.
// The car is tried without a car, without gas money and with exactly the $5.
TEST(MakeTripTest, RefusalsAndFares) {
  struct Case {
    int way;
    float cash;
    int car;
    const char* refusal;  // nullptr: the trip is made
    float cash_after;
  } cases[] = {
      {1, 0, 0, nullptr, 0},
      {2, 10, 0, "You can't even afford the bus, you thief!!", 10},
      {2, 15, 0, nullptr, 0},
      {3, 29, 0, "Get out! Get out of my cab right now, you thief!!", 29},
      {3, 30, 0, nullptr, 0},
      {4, 1000, 0, "You don't own a car! Get a car first, thief!!!", 1000},
      {4, 3, 2, "You can't afford gas money, you thief!!", 3},
      {4, 5, 2, nullptr, 0},
      {5, 49, 0, "Out, out of my limo, buddy! You're not rich enough, thief!!", 49},
      {5, 80, 0, nullptr, 30},
  };
  for (const Case& c : cases) {
    StreetFixture f;
    // One draw is enough, because a trip without a mugging asks for no percent.
    ListRandom never({kNeverMugged});
    f.s.random = &never;
    f.g.Player.Cash = c.cash;
    f.g.Player.CarType = c.car;
    // Answers the pause, which comes once whether the trip is refused or made.
    f.Type("\r");
    EXPECT_EQ(MakeTrip(f.g, 3, c.way), Next::kStreetTop);
    EXPECT_EQ(f.g.Player.Cash, c.cash_after) << c.way << " " << c.cash;
    if (c.refusal != nullptr) {
      EXPECT_EQ(f.Sent(), std::string(c.refusal) + "\r\n" + kPause);
      // A refusal leaves the fixture's starting place and its 35 turns as they were.
      EXPECT_EQ(f.g.Player.Location, records::kCasino);
      EXPECT_EQ(f.g.Player.TurnsLeft, 35);
    } else {
      // Both runs of five dots join into ten when no mugging comes between them.
      EXPECT_EQ(f.Sent(), "\r\nTraveling ..." + std::string(10, '.') + "\r\n" + kPause) << c.way << " " << c.cash;
      EXPECT_EQ(f.g.Player.Location, records::kSuburbs);
      EXPECT_EQ(f.g.Player.TurnsLeft, 34);
    }
  }
}

// Pairs of rolls on either side of the limit: the bus at level 2 has 55 - 4 = 51, so 51 is mugged
// and 52 is not. A roll of 0 counts as 100 and gets through even at level 0.
TEST(MakeTripTest, TheRankLowersTheChanceOfAMugging) {
  struct Case {
    int way, level, roll;
    bool mugged;
  } cases[] = {
      {1, 0, 70, true}, {1, 0, 71, false}, {1, 5, 60, true}, {1, 5, 61, false}, {5, 0, 10, true}, {5, 0, 0, false},
      {5, 5, 1, false}, {5, 5, 0, false},  {2, 2, 51, true}, {2, 2, 52, false}, {3, 1, 38, true}, {4, 0, 25, true},
  };
  for (const Case& c : cases) {
    StreetFixture f;
    // The second draw is used only in the cases that end in a mugging.
    ListRandom draws({Draw(c.roll, 100), Draw(10, 25)});
    f.s.random = &draws;
    // Enough for every fare, and with the car below no case can end in a refusal, which would hide
    // the roll being tested.
    f.g.Player.Cash = 1000;
    f.g.Player.CarType = 1;
    f.g.Level = c.level;
    f.Type("\r");
    MakeTrip(f.g, 2, c.way);
    EXPECT_EQ(f.Sent().find("You were mugged!") != std::string::npos, c.mugged)
        << "way " << c.way << " level " << c.level << " roll " << c.roll;
  }
}

TEST(MakeTripTest, AMuggingInterruptsTheDotsAndTakesPartOfTheCash) {
  StreetFixture f;
  ListRandom draws({Draw(5, 100), Draw(10, 25)});
  f.s.random = &draws;
  // The bus fare of $15 leaves $1000, of which the drawn 10 percent is $100, so $900 remains.
  f.g.Player.Cash = 1015;
  f.s.site.DotDelayMs = 1000;
  f.Type("\r");
  MakeTrip(f.g, 14, 2);
  // Each of the ten dots waits on the session's clock.
  EXPECT_EQ(platform::TimeText(f.remote.clock.Now()), "14:05:43");
  // Three dots belong to "Traveling ..." and five follow before the mugging; the other five come
  // after it.
  EXPECT_EQ(f.Sent(), "\r\nTraveling ........ You were mugged!  They took $100! .....\r\n" + kPause);
  EXPECT_EQ(f.g.Player.Cash, 900);
  EXPECT_EQ(f.g.Player.Location, records::kPark);
}

// Covers the draw of 0, which counts as 1 percent, and the rounding: 1 percent of $3 is 0.03,
// rounded down to 0 and raised to $1.
TEST(MuggingAmountTest, OneToTwentyFivePercentRoundedDownAtLeastADollar) {
  struct Case {
    float cash;
    int draw;
    float taken;
  } cases[] = {
      {1000, 0, 10},  {1000, 1, 10}, {1000, 25, 250}, {1000, 13, 130},
      {999, 13, 129}, {3, 25, 1},    {3, 1, 1},       {0.5f, 10, 1},
  };
  for (const Case& c : cases) {
    StreetFixture f;
    ListRandom draws({Draw(c.draw, 25)});
    f.g.Player.Cash = c.cash;
    EXPECT_EQ(MuggingAmount(f.g.Player, draws), c.taken) << c.cash << " " << c.draw;
    EXPECT_EQ(f.g.Player.Cash, c.cash - c.taken);
  }
}

TEST(MuggingAmountTest, SeededDrawsStayBetweenOneAndTwentyFivePercent) {
  StreetFixture f;
  // The fixed seed gives the same draws on each run, so the check that both ends turn up cannot
  // pass one time and fail the next.
  platform::SeededRandom seeded(7);
  bool saw_low = false, saw_high = false;
  for (int i = 0; i < 500; ++i) {
    // Set back each time, so that every percent is taken from $1000 and one percent is always $10.
    f.g.Player.Cash = 1000;
    float taken = MuggingAmount(f.g.Player, seeded);
    ASSERT_GE(taken, 10);
    ASSERT_LE(taken, 250);
    EXPECT_EQ(f.g.Player.Cash, 1000 - taken);
    saw_low = saw_low || taken == 10;
    saw_high = saw_high || taken == 250;
  }
  // Both limits must really occur: $10 for 1 percent and $250 for 25.
  EXPECT_TRUE(saw_low && saw_high);
}

// No random source is set up, as a mugging without cash draws nothing.
TEST(MuggingTest, WithoutCashTheFirstStolenItemGoesElseABeating) {
  StreetFixture f;
  f.g.Player.Cash = 0;
  f.g.Stolen[0] = {"Gold Watch  (hot)", 300};
  f.g.Stolen[1] = {"Fur Coat", 500};
  Mugging(f.g);
  EXPECT_EQ(f.Sent(), " You were mugged!  They took Gold Watch! ");
  EXPECT_EQ(f.g.Stolen[0].Item, "NOTHING");
  EXPECT_EQ(f.g.Stolen[0].Value, 0);
  f.ClearSent();
  // The first slot is empty now, so this one ends in a beating although the second slot still
  // holds the coat.
  Mugging(f.g);
  EXPECT_EQ(f.Sent(), " You were mugged! They just roughed you up! ");
  EXPECT_EQ(f.g.Stolen[1].Item, "Fur Coat");
}

// The first menu as a player at the start sees it, up to and including the prompt. The dots are
// written out as 31 less the length of the name without "The ": 19 letters in "Police
// Headquarters" leave 12.
std::string PlacesMenu() {
  std::string menu = "\f\r\n" + Centre(71) +
                     "Places to go! People to see! Houses to vandalize! People to steal from!\r\n" +
                     std::string(79, '_') + "\r\n\r\n";
  menu += "     1. The Casino  " + std::string(25, '.') + "   2. The Mall\r\n";
  menu += "     3. The Suburbs  " + std::string(24, '.') + "   4. The Businesses\r\n";
  menu += "     5. The Police Headquarters  " + std::string(12, '.') + "   6. The Burglar Alarm Store\r\n";
  menu += "     7. The Furniture Store  " + std::string(16, '.') + "   8. The Car Dealership\r\n";
  menu += "     9. The Mercenary Guild  " + std::string(16, '.') + "  10. The Realtors\r\n";
  menu += "    11. The Ammunition Store  " + std::string(15, '.') + "  12. The Loan Sharks\r\n";
  menu += "    13. The Pawn Shop  " + std::string(22, '.') + "  14. The City Park\r\n";
  return menu + std::string(79, '_') + "\r\n\r\n{ 45 min. left } Which location to go to ( Enter )=stay here? ";
}

TEST(TravelMenuTest, ShowsThePlacesInTwoColumns) {
  StreetFixture f;
  f.Type("\r");
  EXPECT_EQ(TravelMenu(f.g), Next::kStreetTop);
  EXPECT_EQ(f.Sent(), PlacesMenu() + "\r\n");
}

// Names of 30, 31 and 40 letters all get a single dot: 30 leaves exactly one, and the longer ones
// fall back to one. An odd last name ends its line without dots.
TEST(TravelMenuTest, AnOddLastPlaceAndALongNameKeepTheirLines) {
  std::string long_name(40, 'L');
  struct Case {
    std::vector<std::string> names;
    std::string menu;
  } cases[] = {
      {{"Mall"}, "     1. The Mall\r\n"},
      {{"Mall", "Park", "Pier"},
       "     1. The Mall  " + std::string(27, '.') + "   2. The Park\r\n     3. The Pier\r\n"},
      {{long_name, "Park"}, "     1. The " + long_name + "  .   2. The Park\r\n"},
      {{std::string(31, 'M'), "Park"}, "     1. The " + std::string(31, 'M') + "  .   2. The Park\r\n"},
      {{std::string(30, 'M'), "Park"}, "     1. The " + std::string(30, 'M') + "  .   2. The Park\r\n"},
  };
  for (const Case& c : cases) {
    StreetFixture f;
    SendPlaceMenu(f.s, c.names);
    EXPECT_EQ(f.Sent(), c.menu) << c.names.size() << " " << c.names[0];
  }
}

TEST(TravelMenuTest, AnswersThatStayUseNoTurn) {
  // The player stands at place 1, so "1" stays, and "15" is past the last place. The scripts
  // starting with 3 pass the first menu and stay at the second.
  const char* scripts[] = {"\r", "0\r", "15\r", "1\r", "-3\r", "abc\r", "0.5\r", "3\r\r", "3\r0\r", "3\r6\r", "3\rx\r"};
  for (const char* script : scripts) {
    StreetFixture f;
    f.Type(script);
    EXPECT_EQ(TravelMenu(f.g), Next::kStreetTop);
    EXPECT_EQ(f.g.Player.Location, records::kCasino) << script;
    EXPECT_EQ(f.g.Player.TurnsLeft, 35) << script;
    EXPECT_EQ(f.g.Player.Cash, 250) << script;
    EXPECT_EQ(f.Sent().find("Traveling"), std::string::npos) << script;
  }
}

TEST(TravelMenuTest, AFractionalPlaceTravelsToItsWholePart) {
  StreetFixture f;
  ListRandom never({kNeverMugged});
  f.s.random = &never;
  // Place 3.7, then the bus, then Enter for the pause.
  f.Type("3.7\r2\r\r");
  EXPECT_EQ(TravelMenu(f.g), Next::kStreetTop);
  std::string heading = "Travel to the Suburbs by: #s in () is cost per trip!";
  std::string ways = Centre(heading.size()) + heading + "\r\n" + std::string(79, '_') + "\r\n\r\n" + Centre(42) +
                     "1. Foot ($0)   2. Bus ($15)   3. Cab ($30)\r\n" + Centre(42) +
                     "4. Car ($5 for gas &  if you own your own)\r\n" + Centre(42) +
                     "5. Limosuine ($50) - Safest still a chance\r\n" + std::string(79, '_') + "\r\n\r\n" +
                     "{ 45 min. left } Travel using ( Enter )=stay here? 2\r\n";
  // Searched for and not compared whole, since the first menu has been sent before it.
  EXPECT_NE(f.Sent().find("\f\r\n" + ways + "\r\nTraveling"), std::string::npos) << f.Sent();
  EXPECT_EQ(f.g.Player.Location, records::kSuburbs);
  EXPECT_EQ(f.g.Player.Cash, 235);
  EXPECT_EQ(f.g.Player.TurnsLeft, 34);
}

}  // namespace
}  // namespace street
