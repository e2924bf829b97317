/*
 * Drives the street prompt and its commands on a fake line and checks the text sent, the Next
 * returned and the turns left. Most tests call StreetCommand with one letter; the prompt tests
 * type whole lines, so that fast travel and the fall back to the menu are covered too. Place
 * handlers are small lambdas put into the fixture's table, which is otherwise empty. Keys for
 * later pauses must be typed before the call, because the operation reads them while it runs.
 */
#include "street/street_loop.h"

#include <gtest/gtest.h>

#include "door/input.h"
#include "platform/failure.h"
#include "records/name_tables.h"
#include "street/place_greeting.h"
#include "street/street_fixture.h"

namespace street {
namespace {

using testing_support::ListRandom;

// The rows cover both sides of each limit: places 14 and 15, ways 5 and 9, and zero for both. "g 1
// 2" and "g 12 5" fail only when `location` is already that place. "g .5 1" rounds down to place
// 0, and "go 3 2" fails because the way's position holds a blank.
TEST(FastTravelTest, ParsesThePlaceAndTheWay) {
  struct Case {
    const char* line;
    double location;
    bool valid;
    int destination, way;
  } cases[] = {
      {"g 3 2", 1, true, 3, 2},   {"G 3 2", 1, true, 3, 2},    {"g 12 5", 1, true, 12, 5}, {"g,14,1", 1, true, 14, 1},
      {"g 9 5", 1, true, 9, 5},   {"g 1 2", 1, false, 0, 0},   {"g 3 9", 1, false, 0, 0},  {"g 3 0", 1, false, 0, 0},
      {"g 3", 1, false, 0, 0},    {"g", 1, false, 0, 0},       {"g 15 1", 1, false, 0, 0}, {"g 0 1", 1, false, 0, 0},
      {"g -3 1", 1, false, 0, 0}, {"g .5 1", 1, false, 0, 0},  {"go 3 2", 1, false, 0, 0}, {"e 3 2", 1, false, 0, 0},
      {" g 3 2", 1, false, 0, 0}, {"g 12 5", 12, false, 0, 0},
  };
  for (const Case& c : cases) {
    FastTravel trip = ParseFastTravel(c.line, c.location);
    EXPECT_EQ(trip.valid, c.valid) << c.line;
    // For a refused line only `valid` is checked; the zeros in those rows are fillers.
    if (!c.valid) continue;
    EXPECT_EQ(trip.destination, c.destination) << c.line;
    EXPECT_EQ(trip.way, c.way) << c.line;
  }
}

// A bare Enter is no command: the prompt comes once, nothing follows the echoed line end, and the
// answer is to prompt again.
TEST(StreetPromptTest, ShowsThePlaceAndTheTurnsThenReadsACommand) {
  StreetFixture f;
  f.Type("\r");
  EXPECT_EQ(StreetPrompt(f.g), Next::kStreetPrompt);
  EXPECT_EQ(f.Sent(),
            "\r\nCurrent location: In front of the Casino.\r\n      Turns left: 35.\r\n\r\n"
            "{ 45 min. left } In The Street Command? \r\n");
}

// The first trip goes from the casino to the suburbs and costs $15 and one turn: 250 becomes 235,
// 35 becomes 34. The second line is just as valid, as he now stands elsewhere, so only the missing
// turns can refuse it.
TEST(StreetPromptTest, FastTravelSkipsTheMenusUnlessOutOfTurns) {
  StreetFixture f;
  // One fixed draw close to 1 makes the trip repeatable, so that the cash afterwards can be
  // checked to the dollar.
  ListRandom never({0.9999});
  f.s.random = &never;
  f.Type("g 3 2\r\r");
  EXPECT_EQ(StreetPrompt(f.g), Next::kStreetTop);
  EXPECT_EQ(f.Sent().find("Places to go!"), std::string::npos);
  EXPECT_EQ(f.g.Player.Location, records::kSuburbs);
  EXPECT_EQ(f.g.Player.Cash, 235);
  EXPECT_EQ(f.g.Player.TurnsLeft, 34);

  f.ClearSent();
  f.g.Player.TurnsLeft = 0;
  f.Type("g 1 5\r");
  EXPECT_EQ(StreetPrompt(f.g), Next::kStreetPrompt);
  EXPECT_TRUE(f.Sent().ends_with("g 1 5\r\nSorry, you're out of turns for today!\r\n"));
  EXPECT_EQ(f.g.Player.Location, records::kSuburbs);
}

// He already stands at place 1, so the line is no trip, yet its "g" still opens the menu. The
// Enters leave it again, and all 35 turns must remain.
TEST(StreetPromptTest, AFastTravelThatDoesNotParseOpensTheMenu) {
  StreetFixture f;
  f.Type("g 1 2\r\r");
  EXPECT_EQ(StreetPrompt(f.g), Next::kStreetTop);
  EXPECT_NE(f.Sent().find("Places to go!"), std::string::npos);
  EXPECT_EQ(f.g.Player.TurnsLeft, 35);
}

// Most rows start with no turns, which shows that those commands are free; only "e" with one turn
// brings the number down. "h" and "?" must act alike, and the menu, the status screen and the hint
// must come without a pause.
TEST(StreetCommandTest, EachLetterDoesItsCommand) {
  struct Case {
    const char* letter;
    double turns;
    const char* script;
    Next next;
    const char* shows;  // "" for nothing sent at all
    const char* never;  // or nullptr
    double turns_after;
  } cases[] = {
      {"e", 0, "", Next::kStreetPrompt, "Sorry, you're out of turns for today!\r\n", "Welcome", 0},
      {"g", 0, "", Next::kStreetPrompt, "Sorry, you're out of turns for today!\r\n", "Places", 0},
      {"e", 1, "\r", Next::kStreetPrompt, "Welcome to Marrowick Software's Casino, JOHN!\r\nCASINO\r\n", nullptr, 0},
      {"g", 35, "\r", Next::kStreetTop, "Places to go! People to see!", nullptr, 35},
      {"h", 0, "", Next::kStreetPrompt, "MENU\r\n", "Please press", 0},
      {"?", 0, "", Next::kStreetPrompt, "MENU\r\n", "Please press", 0},
      {"s", 0, "", Next::kStreetPrompt, "Liquid money:", "Please press", 0},
      {"o", 0, "\r", Next::kStreetTop, "    1. JOHN Smith ", nullptr, 0},
      {"n", 0, "12-01-1990\r\r", Next::kStreetTop, "Searching ...", nullptr, 0},
      {"i", 35, "y\r\r", Next::kStreetTop, "=no? y\r\n\f\r\nINSTRUCTIONS\r\n", nullptr, 35},
      {"i", 35, "\r", Next::kStreetTop, "{ 45 min. left } Would you like instructions ( Enter )=no? ", "INSTRUCTIONS",
       35},
      {"r", 0, "\r", Next::kStreetTop, "NEWS\r\n\r\n", nullptr, 0},
      {"x", 35, "", Next::kStreetPrompt, "Type (H) or (?) if you need a list of commands.\r\n", nullptr, 35},
      {"", 35, "", Next::kStreetPrompt, "", nullptr, 35},
  };
  for (const Case& c : cases) {
    // A new fixture for every row keeps turns, sent text and typed keys from leaking into the
    // next.
    StreetFixture f;
    f.remote.dir.Write("SKULMENU.STR", "MENU\r\n");
    f.remote.dir.Write("SKULNEWS", "NEWS\r\n");
    f.remote.dir.Write("SKULKTON.INS", "INSTRUCTIONS\r\n");
    f.remote.dir.Write("Casino.TXT", "CASINO\r\n");
    f.remote.dir.Write("SKULUSER", StoredPlayer("JOHN", "Smith"));
    // The casino gets a handler that only greets, so the row for "e" checks the way into a place
    // and not the place itself.
    f.g.places[records::kCasino] = [](Game& g) {
      PlaceGreeting(g, true);
      return Next::kStreetPrompt;
    };
    f.g.Player.TurnsLeft = c.turns;
    f.Type(c.script);
    std::string label = std::string("\"") + c.letter + "\" " + c.script;
    EXPECT_EQ(StreetCommand(f.g, c.letter), c.next) << label;
    // Every string contains the empty one, so a row that expects silence has to compare the whole
    // text.
    if (std::string(c.shows).empty()) {
      EXPECT_EQ(f.Sent(), "") << label;
    } else {
      EXPECT_NE(f.Sent().find(c.shows), std::string::npos) << label << "\n" << f.Sent();
    }
    if (c.never != nullptr) {
      EXPECT_EQ(f.Sent().find(c.never), std::string::npos) << label;
    }
    EXPECT_EQ(f.g.Player.TurnsLeft, c.turns_after) << label;
  }
}

// Pins the screen byte for byte; the 13 characters of the title, for example, get 33 blanks on an
// 80-column line.
TEST(StreetCommandTest, VersionScreen) {
  StreetFixture f;
  EXPECT_EQ(StreetCommand(f.g, "v"), Next::kStreetPrompt);
  EXPECT_EQ(f.Sent(), "\r\n" + Centre(13) + "Skulkton Door\r\n" + Centre(23) + "From Marrowick Software\r\n" +
                          Centre(30) + std::string(30, '_') + "\r\n\r\n" + Centre(12) + "Version: 2.0\r\n" +
                          Centre(23) + "Compiled on: 11-23-1990\r\n");
}

// After the switch off not even the echo of a typed key may carry a colour sequence; after the
// switch on both the question and the echo have theirs again. The Ask calls in between are there
// to show this.
TEST(StreetCommandTest, ColourOffThenOnAgain) {
  StreetFixture f(true);
  StreetCommand(f.g, "m");
  EXPECT_EQ(f.Sent(), "\x1b[1;32m\r\n\x1b[0mGraphics mode off.\r\n");
  f.ClearSent();
  f.Type("x\r");
  door::Ask(f.s, door::Color::kGreen, "? ");
  EXPECT_EQ(f.Sent(), "? x\r\n");  // nor in the echo
  f.ClearSent();
  StreetCommand(f.g, "m");
  EXPECT_EQ(f.Sent(), "\r\n\x1b[1;36mGraphics mode on.\r\n");
  f.ClearSent();
  f.Type("x\r");
  door::Ask(f.s, door::Color::kGreen, "? ");
  EXPECT_EQ(f.Sent(), "\x1b[1;32m? \x1b[1;35mx\x1b[1;35m\r\n");
}

// The save is replaced by a counter, which must reach exactly one. Ends() is needed because the
// quit command does not return to its caller.
TEST(StreetCommandTest, QuitSavesAndEndsTheCall) {
  StreetFixture f;
  int saves = 0;
  f.s.SavePlayer = [&] { ++saves; };
  EXPECT_TRUE(f.Ends([&] { StreetCommand(f.g, "q"); }));
  EXPECT_EQ(saves, 1);
  EXPECT_NE(f.Sent().find("Be sure to play again soon"), std::string::npos);
}

TEST(EnterPlaceTest, TheTurnIsTakenBeforeThePlaceHandlerRuns) {
  StreetFixture f;
  // Starts at a value no turn count here reaches, so a handler that never ran cannot pass for one
  // that saw 34.
  double turns_seen = -1;
  f.g.places[records::kGuild] = [&](Game& g) {
    turns_seen = g.Player.TurnsLeft;
    return Next::kStreetTop;
  };
  f.g.Player.Location = records::kGuild;
  EXPECT_EQ(StreetCommand(f.g, "e"), Next::kStreetTop);
  EXPECT_EQ(turns_seen, 34);
}

// Place 99 does not exist: the command must return quietly, with nothing sent and no turn taken,
// and must not index the table.
TEST(EnterPlaceTest, NoPlaceToEnterInFrontOfADamagedLocation) {
  StreetFixture f;
  f.g.Player.Location = 99;
  EXPECT_EQ(StreetCommand(f.g, "e"), Next::kStreetPrompt);
  EXPECT_EQ(f.g.Player.TurnsLeft, 35);
  EXPECT_EQ(f.Sent(), "");
}

// The second greeting still clears the screen, but neither the welcome nor the place's text file
// comes again.
TEST(PlaceGreetingTest, OnlyTheFirstEntryOfACallIsGreeted) {
  StreetFixture f;
  f.remote.dir.Write("Mall.TXT", "MALL\r\n");
  f.g.Player.Location = records::kMall;
  PlaceGreeting(f.g, false);
  std::string welcome = "Welcome to Marrowick Software's Mall, JOHN!";
  EXPECT_EQ(f.Sent(), "\f\r\n" + Centre(welcome.size()) + welcome + "\r\nMALL\r\n");
  f.ClearSent();
  PlaceGreeting(f.g, true);
  EXPECT_EQ(f.Sent(), "\f\r\n");
}

// Unlike a damaged location, place 14 is a known one, so an empty entry in the table is an error
// and must throw. The message names the place, and the caller is sent nothing.
TEST(EnterPlaceTest, APlaceTheTableLeavesEmptyIsAFailureForTheTrap) {
  StreetFixture f;
  f.g.Player.Location = records::kPark;
  try {
    StreetCommand(f.g, "e");
    ADD_FAILURE() << "entered a place with no handler";
  } catch (const platform::Failure& failure) {
    EXPECT_EQ(failure.number(), platform::error::kBadValue);
    EXPECT_STREQ(failure.what(), "no handler for place 14");
  }
  EXPECT_EQ(f.Sent(), "");
}

}  // namespace
}  // namespace street
