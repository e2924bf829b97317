// A player whose board gives him one name only (a handle, with the last
// name blank) appears under that name alone wherever another caller sees
// him, and in the log.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commerce/places.h"
#include "records/name_tables.h"
#include "records/player_record.h"
#include "scenes/casino.h"
#include "scenes/suburbs.h"
#include "street/street_fixture.h"
#include "tests/crafted_files.h"

namespace programs {
namespace {

namespace crafted = testing_support::crafted;
using testing_support::Draw;
using testing_support::ListRandom;

// Joins the parts in the order given, so a hand can be written card by card and followed by single
// draws.
std::vector<double> Concat(std::initializer_list<std::vector<double>> parts) {
  std::vector<double> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A card takes two draws, its face first and then its suit, so the six cards of the casino row use
// up twelve values before its last draw.
std::vector<double> Card(int face, int suit) { return {Draw(face, 14), Draw(suit, 3)}; }

// Record 2: "Blade", a Robber with a business and a shed.
crafted::Player Blade() {
  return {.first = "Blade", .last = "", .cash = 1000, .stop_card = '5', .trait = '1', .max_loan = 1000,
          .house = '1', .car = '1', .business = '1', .furniture = '1'};
}

// One visit to one place: what the caller types, the random values laid out for it, and the text
// that must come out on his screen and in the log.
struct Case {
  const char* place;
  std::function<street::Next(street::Game&)> visit;
  int location;
  const char* keys;
  std::vector<double> draws;
  std::vector<std::string> shown;
  std::string logged;  // the log's last entry, "" for none
};

TEST(OneWordNamesTest, AHandleIsShownAloneWhereverAnotherPlayerSeesItAndInTheLog) {
  // The expected pieces run on past the name to the character after it, as in "Blade, has" or
  // "Blade!", so a space left over from the blank last name would break the match. Draws are
  // listed in the order the visit uses them; in the suburbs row the 300 of the second is the sum
  // that screen and log must both name.
  const Case cases[] = {
      {"casino", scenes::VisitCasino, records::kCasino, "\r2\r100\rn\r\r\ry\r",
       Concat({Card(8, 1), Card(9, 0), Card(13, 3), Card(3, 2), Card(2, 3), Card(14, 0), {Draw(1, 2)}}),
       {"  2. Blade  $1000", "Your opponent, Blade, has $1000 left", "Blade's first card is",
        "Blade declines to take a third card.\r\n", "The total after this round for Blade is"},
       "JOHN Smith played Blade at baccarat and won $ 100.\r\n"},
      {"suburbs", scenes::VisitSuburbs, records::kSuburbs, "1\rt\rl\r",
       {Draw(49, 100), Draw(300, 1000), Draw(100, 100)},
       {"owned by Blade called: \r\n", "Good work! You were able to steal $ 300 from Blade!\r\n"},
       "JOHN Smith was spotted stealing approximately $ 300 from Blade\r\n"},
      {"business owners", commerce::VisitBusinesses, records::kBusinesses, "s\r\r\r", {0.5},
       {"  Name: Blade ... who owns a "}, ""},
  };
  for (const Case& c : cases) {
    // A new fixture for each row keeps one visit's log and records out of the next.
    street::StreetFixture f;
    f.remote.dir.Write("Anger", crafted::Padded("Deal again, punk!", 75));
    f.remote.dir.Write("HOUSES", crafted::House("Shed", 2));
    f.g.Greeted.fill(true);
    f.g.Player.Location = c.location;
    f.g.Level = 1;
    f.StoreCaller();
    // Blade is appended after the caller's record, so StoreCaller has to come first. He is then
    // number 2, the number the casino row's keys pick.
    f.remote.dir.Write("SKULUSER", f.remote.dir.Read("SKULUSER") + crafted::Bytes(Blade()));
    ListRandom draws(c.draws);
    // The session holds only a pointer, so the list must outlive the visit.
    f.s.random = &draws;
    // The visit runs to its end within the call below, so all its keys are typed beforehand.
    f.Type(c.keys);
    c.visit(f.g);
    const std::string& sent = f.Sent();
    for (const std::string& piece : c.shown) {
      EXPECT_NE(sent.find(piece), std::string::npos) << c.place << ": " << piece << "\n" << sent;
    }
    // A missing log reads as empty, so a row that expects an entry fails at the comparison with
    // its place named.
    std::string log = f.remote.dir.Exists("SKULKTON.LOG") ? f.remote.dir.Read("SKULKTON.LOG") : "";
    if (!c.logged.empty()) {
      EXPECT_TRUE(log.ends_with(c.logged)) << c.place << ": " << log;
    }
  }
}

// The Crime Lord found at arrival is named as the shops name him.
TEST(OneWordNamesTest, AHandleThatRulesTheCityIsTheCrimeLordByThatName) {
  testing_support::TempDir dir;
  crafted::Player lord = Blade();
  // Raising all four holdings from 1 to 5 is what makes him Crime Lord.
  lord.house = lord.car = lord.business = lord.furniture = '5';
  dir.Write("SKULUSER", crafted::Bytes(lord));
  records::RecordFile file = records::OpenPlayerFile(platform::SystemDataIo(), false);
  // JOHN Smith has no record in this file, so the lord found is someone other than the caller.
  records::FoundPlayer found = records::FindPlayer(file, "JOHN", "Smith", "12-19-1990", [](int) {});
  EXPECT_EQ(found.CrimeLordName, "Blade");
}

}  // namespace
}  // namespace programs
