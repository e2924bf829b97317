// The places' screens with graphics on: every piece in its colour.

#include <gtest/gtest.h>

#include <functional>

#include "commerce/commerce_fixture.h"
#include "commerce/places.h"
#include "door/output.h"
#include "tests/fakes.h"

namespace commerce {
namespace {

using door::Color;

// Each piece carries its own colour sequence in front and no reset behind, so two neighbouring
// pieces in one colour still repeat the sequence.
std::string In(Color color, const std::string& text) { return std::string(door::ColorSequence(color)) + text; }
// The graphics counterpart of kClear: the ANSI codes for clearing the screen and homing the cursor
// take the place of the form feed.
const std::string kGreenClear = In(Color::kGreen, "\x1b[2J\x1b[H\r\n");
// Stands where kEnter does without graphics, but as three pieces: the brackets in cyan, what they
// enclose in red. The space after \xD9 also ends the hex escape.
const std::string kMarker = In(Color::kCyan, "(") + In(Color::kRed, " <\xC4\xC4\xD9 ") + In(Color::kCyan, ")");
const std::string kEmptyLine = In(Color::kGreen, "\r\n");

// What the caller sees of a typed answer: each key and the Enter in the
// echo colour.
std::string Echo(const std::string& typed) {
  std::string echo;
  // Keys are echoed one at a time, so "Den" gives three coloured pieces and then the line end; an
  // empty answer gives the line end alone.
  for (char key : typed) echo += In(Color::kMagenta, std::string(1, key));
  return echo + In(Color::kMagenta, "\r\n");
}

struct Case {
  // Only labels a failed comparison.
  const char* place_name;
  // Becomes Player.Location through the fixture.
  int place;
  std::function<street::Next(street::Game&)> visit;
  float cash;
  // The answers in the order they are asked for, without the Enter; the test adds it.
  std::vector<std::string> typed;
  // The whole output of the visit, colour sequences included.
  std::string sent;
};

std::vector<Case> Cases() {
  // The underscores and their line end are one piece, so the colour is sent once per rule.
  std::string rule = In(Color::kDimBlue, std::string(79, '_') + "\r\n");
  // Cash decides which ending a row shows: 75000 just pays for the alarm and 10 does not, 300 pays
  // for 3 bullets at 100 each, and 4999 is refused by the guild. In the pawn shop row "n" turns
  // the first offer down and the empty answer takes the second one by default.
  return {
      {"alarm", 6, VisitAlarmStore, 75000, {"y"},
       kGreenClear + kGreenClear + In(Color::kWhite, "Would you like to purchase a burglar alarm for ") +
           In(Color::kGreen, "$75,000 ") + kMarker + In(Color::kWhite, "=no? ") + Echo("y") +
           In(Color::kYellow, "Thank you, sir, I guarantee that you won't be disappointed!\r\n")},
      {"alarm refused", 6, VisitAlarmStore, 10, {"y"},
       kGreenClear + kGreenClear + In(Color::kWhite, "Would you like to purchase a burglar alarm for ") +
           In(Color::kGreen, "$75,000 ") + kMarker + In(Color::kWhite, "=no? ") + Echo("y") +
           In(Color::kRed, "Come back after you've stolen some money, bud!\r\n")},
      {"ammunition", 11, VisitAmmoStore, 300, {"b", "3"},
       kGreenClear + kGreenClear + In(Color::kYellow, "You currently have $") + In(Color::kMagenta, " 300\r\n") +
           In(Color::kWhite, "Buy ") + In(Color::kCyan, "B)") + In(Color::kWhite, "ullets, or ") +
           In(Color::kGreen, "G)") + In(Color::kWhite, "renades ") + kMarker + In(Color::kWhite, "=none? ") +
           Echo("b") + In(Color::kBlue, "How many would you like ") + kMarker + In(Color::kBlue, "=none? ") +
           Echo("3") + In(Color::kRed, "You now have 3 bullets!\r\n")},
      {"cars", 8, VisitCarDealer, 0, {"1"},
       kGreenClear + kGreenClear + rule + In(Color::kCyan, "CARPRICE list\r\n") + rule + kEmptyLine +
           In(Color::kWhite, "Purchase which car [") + In(Color::kYellow, "1") + In(Color::kWhite, "-") +
           In(Color::kYellow, "5") + In(Color::kWhite, "] ") + kMarker + In(Color::kWhite, "=none? ") + Echo("1") +
           In(Color::kRed, "Sorry, my friend, you pay in full, in cash, up front!\r\n")},
      {"realtors", 10, VisitRealtors, 25000, {"1", "Den"},
       kGreenClear + kGreenClear + rule + In(Color::kCyan, "HOUPRICE list\r\n") + rule + kEmptyLine +
           In(Color::kWhite, "Purchase which house [") + In(Color::kYellow, "1") + In(Color::kWhite, "-") +
           In(Color::kYellow, "5") + In(Color::kWhite, "] ") + kMarker + In(Color::kWhite, "=none? ") + Echo("1") +
           kEmptyLine + In(Color::kYellow, "                         Please type in a name for it\r\n") +
           In(Color::kRed, "                       (------------------------------)\r\n") +
           In(Color::kGreen, "                      ? ") + Echo("Den") + kEmptyLine +
           In(Color::kGreen, "Congratulations! You now own a Shack!\r\n") +
           In(Color::kCyan, "Your current rank is Thug (0)\r\n")},
      {"businesses", 4, VisitBusinesses, 0, {"x"},
       kGreenClear + kGreenClear + In(Color::kRed, "S)") + In(Color::kWhite, "ee who owns the businesses, or ") +
           In(Color::kGreen, "P)") + In(Color::kWhite, "urchase one ") + kMarker + In(Color::kWhite, "=leave? ") +
           Echo("x")},
      {"guild", 9, VisitGuild, 4999, {"1"},
       kGreenClear + In(Color::kWhite, "Hire which mercenary [") + In(Color::kBlue, "1") + In(Color::kWhite, "-") +
           In(Color::kBlue, "5") + In(Color::kWhite, "] ") + kMarker + In(Color::kWhite, "=none? #") + Echo("1") +
           In(Color::kRed, "You can't afford a mercenary of that caliber, thief!\r\n")},
      {"loan sharks", 12, VisitLoanSharks, 0, {"p", "5"},
       kGreenClear + kGreenClear + In(Color::kYellow, "You may borrow up to $ 5000\r\n") + In(Color::kCyan, "B)") +
           In(Color::kWhite, "orrow money, or ") + In(Color::kGreen, "P)") + In(Color::kWhite, "ay back ") + kMarker +
           In(Color::kWhite, "=none? ") + Echo("p") + In(Color::kBlue, "How much money ") + kMarker +
           In(Color::kBlue, "=nothing? ") + Echo("5") +
           In(Color::kRed, "You don't owe me any money, thief! Lucky I'm so honest, heh, heh.\r\n") +
           In(Color::kGreen, "Remember to visit us for all of your borrowing needs!\r\n")},
      {"pawn shop", 13, VisitPawnShop, 0, {"n", ""},
       kGreenClear + kGreenClear + In(Color::kBlue, "I will buy ") + In(Color::kWhite, "Ring") +
           In(Color::kBlue, " for $ 750.\r\n") + In(Color::kYellow, "Do you wish to sell ") + kMarker +
           In(Color::kYellow, "=yes? ") + Echo("n") + kEmptyLine +
           In(Color::kRed, "For that price, I could put my kids through thieving school!\r\n") + kEmptyLine +
           In(Color::kCyan, "Ok, ok ...\r\n") + In(Color::kBlue, "I will buy ") + In(Color::kWhite, "Ring") +
           In(Color::kBlue, " for $ 750.\r\n") + In(Color::kYellow, "Do you wish to sell ") + kMarker +
           In(Color::kYellow, "=yes? ") + Echo("") + kEmptyLine +
           In(Color::kGreen, "Great!  We have a deal then!\r\n") + kEmptyLine + kEmptyLine +
           In(Color::kCyan, "Nothing left to sell!\r\n")},
  };
}

TEST(CommerceColorsTest, EveryPieceInItsColour) {
  for (const Case& c : Cases()) {
    // A new fixture for each row, so no purchase carries over; `true` turns graphics on.
    CommerceFixture f(c.place, true);
    f.g.Player.Cash = c.cash;
    // Set for every row, though only the pawn shop's text shows it: with the random source below
    // it is offered at 750 both times.
    f.g.Stolen[0] = {"Ring", 1000};
    testing_support::ListRandom zeros({0.0});
    // The session keeps a pointer, so `zeros` has to live until the visit is over.
    f.s.random = &zeros;
    // All answers are typed before the visit starts, so a visit that asks more questions than the
    // row has lines finds no input left.
    for (const std::string& line : c.typed) f.Type(line + "\r");
    EXPECT_EQ(c.visit(f.g), street::Next::kStreetPrompt);
    // One string comparison covers wording, colours and order at once.
    EXPECT_EQ(f.Sent(), c.sent) << c.place_name;
  }
}

}  // namespace
}  // namespace commerce
