/*
 * Plays whole shop visits through the public Visit functions, with typed answers queued beforehand
 * and the exact text sent compared afterwards. Small helpers build the expected screens, so a
 * change to a prompt or to the order of output shows up in many tests at once. Beyond the screen,
 * the tests look at the player in memory, the stored player record, the log and the HOUSES file,
 * since a purchase touches all but the last and a house purchase touches that too.
 */
#include <gtest/gtest.h>

#include "commerce/commerce_fixture.h"
#include "commerce/places.h"
#include "records/house_record.h"
#include "records/houses.h"

namespace commerce {
namespace {

using street::Next;

// Handed to the fixture's constructor; each test pairs one of these with the Visit function it
// calls.
constexpr int kBusinesses = 4, kFurniture = 7, kCars = 8, kRealtors = 10;

// The price list and the choice prompt of a shop, up to what is typed.
std::string ShopScreen(const std::string& price_file, const std::string& prompt, const std::string& typed) {
  // Follows the order in which ShopVisit sends things: clear screen, rule, price list, rule, empty
  // line, prompt. The typed answer is part of the text because it is echoed.
  return kClear + kRule + price_file + " list\r\n" + kRule + "\r\n" + prompt + "1-5] " + kEnter + "=none? " + typed +
         "\r\n";
}
std::string CarScreen(const std::string& typed) { return ShopScreen("CARPRICE", "Purchase which car [", typed); }

// The price of car 4 is 50000, so the cash ends at exactly 0. The levels are then 2, 4, 1 and 1,
// which add up to 8, an average of 2, and 2 is the rank reported.
TEST(GoodsShopsTest, ExactCashBuysTheCarSavesAndTellsTheRank) {
  CommerceFixture f(kCars);
  f.g.Player.Cash = 50000;
  f.g.Player.HouseType = 2;
  f.g.Player.BusinessType = 1;
  f.g.Player.FurnitureType = 1;
  f.Type("4\r");
  EXPECT_EQ(VisitCarDealer(f.g), Next::kStreetPrompt);
  // There are two clears in a row: the greeting sends the first, and the second opens the shop's
  // own screen.
  EXPECT_EQ(f.Sent(), kClear + CarScreen("4") +
                          "Congratulations! You now own a Mercy-Bends!\r\n"
                          "Your current rank is Thief (2)\r\n");
  // Read back from the player file, which shows that the purchase was written during the visit and
  // not just kept in memory.
  records::PlayerRecord saved = f.Stored();
  EXPECT_EQ(saved.Cash, 0);
  EXPECT_EQ(saved.CarType, 4);
  EXPECT_EQ(saved.LastDateOn, "12-19-1990");
  EXPECT_EQ(f.remote.dir.Read("SKULKTON.LOG"),
            "\r\nOn 12-19-1990 at 14:05:33 -\r\nJOHN Smith bought a Mercy-Bends car.\r\n");
}

TEST(GoodsShopsTest, AnswersOutOfRangeOrRefusedLeaveWithNothingBought) {
  // "2.9" counts as 2, and 9500 is exactly its price. Numbers outside 1 to 5, an empty answer and
  // a word end the visit without a message. 18499 is one short of the 18500 for car 3. With car 3
  // already held and no cash, the answer is the one about the better car, because the level is
  // compared before the price.
  struct Case {
    const char* typed;
    float cash;
    double held;
    const char* said;  // after the prompt
    double level_after;
  } cases[] = {
      {"2.9", 9500, 0, "Congratulations! You now own a Ronda Accordian!\r\nYour current rank is Thug (0)\r\n", 2},
      {"-1", 1e6f, 0, "", 0},
      {"0", 1e6f, 0, "", 0},
      {"6", 1e6f, 0, "", 0},
      {"", 1e6f, 0, "", 0},
      {"cheap", 1e6f, 0, "", 0},
      {"3", 18499, 1, "Sorry, my friend, you pay in full, in cash, up front!\r\n", 1},
      {"3", 0, 3, "Why would you buy a car that's worse than what you already have?\r\n", 3},
      {"2", 1e6f, 3, "Why would you buy a car that's worse than what you already have?\r\n", 3},
  };
  for (const Case& c : cases) {
    CommerceFixture f(kCars);
    f.g.Player.Cash = c.cash;
    f.g.Player.CarType = c.held;
    f.Type(std::string(c.typed) + "\r");
    EXPECT_EQ(VisitCarDealer(f.g), Next::kStreetPrompt);
    EXPECT_EQ(f.Sent(), kClear + CarScreen(c.typed) + c.said) << c.typed;
    EXPECT_EQ(f.g.Player.CarType, c.level_after) << c.typed;
    // A changed level is the sign of a purchase. The one case that buys starts with exactly the
    // price, so its cash must end at 0, while the others keep theirs.
    bool bought = c.level_after != c.held;
    EXPECT_EQ(f.g.Player.Cash, bought ? 0 : c.cash) << c.typed;
    EXPECT_EQ(f.remote.dir.Exists("SKULKTON.LOG"), bought) << c.typed;
  }
}

TEST(GoodsShopsTest, TheCrimeLordTestComesFirstAndTakesNoMoney) {
  // In the first case 5 + 5 + 5 + 5 = 20 is refused. In the second the player has no house, yet he
  // gets the Crime Lord text and not the delivery one. Car 4 with three fives makes 19 and is
  // sold. Without a name on record even 99 is not blocked and merely falls out of range.
  struct Case {
    int place;
    const char* typed;
    const char* crime_lord;
    double house, car, business, furniture;
    bool refused;
  } cases[] = {
      {kFurniture, "5", "Jane Roe", 5, 5, 5, 4, true},
      {kFurniture, "99", "Jane Roe", 0, 0, 0, 0, true},  // before the store's own refusal
      {kCars, "99", "Jane Roe", 0, 0, 0, 0, true},
      {kCars, "4", "Jane Roe", 5, 3, 5, 5, false},  // 19
      {kCars, "99", "", 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    CommerceFixture f(c.place);
    f.g.CrimeLordName = c.crime_lord;
    f.g.Player.Cash = 1e6f;
    f.g.Player.HouseType = c.house;
    f.g.Player.CarType = c.car;
    f.g.Player.BusinessType = c.business;
    f.g.Player.FurnitureType = c.furniture;
    f.Type(std::string(c.typed) + "\r");
    // Refused, sold and ignored choices alike return kStreetPrompt, so only the text sent can tell
    // them apart.
    EXPECT_EQ(c.place == kCars ? VisitCarDealer(f.g) : VisitFurnitureStore(f.g), Next::kStreetPrompt);
    std::string refusal = "\r\n" + street::Centre(49) + "Jane Roe is currently the Crime Lord of this city!\r\n" +
                          "Only one runs this town.\r\n";
    EXPECT_EQ(f.Sent().ends_with(refusal), c.refused) << c.typed << f.Sent();
    // The cash is compared for refused cases alone, because the case that makes 19 goes on to buy
    // a car for 50000.
    if (c.refused) {
      EXPECT_EQ(f.g.Player.Cash, 1e6f);
    }
  }
}

// The delivery test stands before the range test, so "0", "7" and an empty answer draw the same
// refusal as "1" and "5". A player with a house would leave without a word on those three.
TEST(GoodsShopsTest, FurnitureIsRefusedWithoutAHouseWhateverIsTyped) {
  for (const char* typed : {"1", "5", "0", "7", ""}) {
    CommerceFixture f(kFurniture);
    f.g.Player.Cash = 1e6f;
    f.Type(std::string(typed) + "\r");
    VisitFurnitureStore(f.g);
    EXPECT_EQ(f.Sent(), kClear + ShopScreen("FURPRICE", "Purchase which piece [", typed) +
                            "YO! There's no place to deliver the goods, get a place to crash, first!\r\n")
        << typed;
    EXPECT_EQ(f.g.Player.FurnitureType, 0);
  }
}

// The levels go from 5 + 5 + 5 + 4 = 19 to 20. The same purchase is blocked once a Crime Lord's
// name is on record, so the empty name is what lets it through.
TEST(GoodsShopsTest, WithoutACrimeLordTheLastPieceMakesOne) {
  CommerceFixture f(kFurniture);
  f.g.Player.Cash = 10000;
  f.g.Player.HouseType = f.g.Player.CarType = f.g.Player.BusinessType = 5;
  f.g.Player.FurnitureType = 4;
  f.Type("5\r");
  VisitFurnitureStore(f.g);
  EXPECT_TRUE(f.Sent().ends_with(
      "Congratulations! You now own a Imported Sofa!\r\nYour current rank is Crime Lord (5)\r\n"));
  EXPECT_EQ(f.Stored().FurnitureType, 5);
}

// Two line ends follow the typed name: one for the Enter that closes the answer and one for the
// empty line AskHouseName sends after it.
std::string HouseQuestion(const std::string& typed) {
  return "\r\n                         Please type in a name for it\r\n"
         "                       (------------------------------)\r\n"
         "                      ? " +
         typed + "\r\n\r\n";
}

// A Shack costs 25000, so 30000 leaves 5000. The whole 40-character name is echoed on the screen,
// but the house record holds fewer.
TEST(GoodsShopsTest, TheRealtorsNameTheHouseThenStoreIt) {
  CommerceFixture f(kRealtors);
  f.g.Player.Cash = 30000;
  f.Type("1\rShady Acres of the Northern Hills Estate\r");
  EXPECT_EQ(VisitRealtors(f.g), Next::kStreetPrompt);
  EXPECT_EQ(f.Sent(), kClear + ShopScreen("HOUPRICE", "Purchase which house [", "1") +
                          HouseQuestion("Shady Acres of the Northern Hills Estate") +
                          "Congratulations! You now own a Shack!\r\nYour current rank is Thug (0)\r\n");
  records::HouseRecord house;
  // The first 30 characters of what was typed.
  house.Name = "Shady Acres of the Northern Hi";
  house.Owner = 1;
  // A newly registered house is expected with each graffiti line empty.
  for (auto& line : house.Graffiti) line = "";
  EXPECT_EQ(f.remote.dir.Read("HOUSES"), records::EncodeHouse(house));
  EXPECT_EQ(f.Stored().HouseType, 1);
  EXPECT_EQ(f.Stored().Cash, 5000);
}

// The caller's record is placed second, behind another owner's, so a match by position instead of
// by owner would change the wrong house.
TEST(GoodsShopsTest, ABetterHouseKeepsItsRecordAndGraffiti) {
  CommerceFixture f(kRealtors);
  f.g.Player.Cash = 80000;
  f.g.Player.HouseType = 1;
  records::HouseRecord other = records::FreeLot(), mine = records::FreeLot();
  other.Name = "Elsewhere";
  other.Owner = 2;
  mine.Name = "Old Shack";
  mine.Owner = 1;
  mine.Graffiti[0] = "JOHN stinks";
  f.remote.dir.Write("HOUSES", records::EncodeHouse(other) + records::EncodeHouse(mine));
  // Level 2 costs 80000, all the cash there is. The second Enter answers the name question with
  // nothing.
  f.Type("2\r\r");
  VisitRealtors(f.g);
  // The empty answer replaces the old name, while the graffiti and the neighbour's record have to
  // come through unchanged.
  mine.Name = "";
  EXPECT_EQ(f.remote.dir.Read("HOUSES"), records::EncodeHouse(other) + records::EncodeHouse(mine));
  EXPECT_EQ(f.g.Player.HouseType, 2);
}

// The cash covers the Shack, so the first check passes and the name question is reached. The line
// then drops in the middle of the name, before Enter, and the second step that pays, logs and
// stores is not run.
TEST(GoodsShopsTest, ACallerWhoLeavesAtTheNameQuestionHasBoughtNothing) {
  CommerceFixture f(kRealtors);
  f.g.Player.Cash = 30000;
  f.remote.line.HangUpWhenDone();
  f.Type("1\rHalf a na");
  EXPECT_TRUE(f.Ends([&] { VisitRealtors(f.g); }));
  EXPECT_EQ(f.g.Player.Cash, 30000);
  EXPECT_EQ(f.g.Player.HouseType, 0);
  EXPECT_FALSE(f.remote.dir.Exists("SKULKTON.LOG"));
  EXPECT_EQ(f.remote.dir.Read("HOUSES"), "");
}

std::string BusinessMenu(const std::string& typed) {
  return "S)ee who owns the businesses, or P)urchase one " + kEnter + "=leave? " + typed + "\r\n";
}

std::string OwnersHeading() {
  return kClear + kRule + "\r\n" + street::Centre(34) + "List of Users and their Businesses\r\n" + kRule + "\r\n";
}

// The caller owns no business and is missing from the list, though his record comes first in the
// file. After the list the menu is sent again without a clear screen, and "p" then opens the shop
// with its own.
TEST(GoodsShopsTest, TheBusinessMenuListsOwnersAndLeadsToThePurchase) {
  CommerceFixture f(kBusinesses);
  f.remote.dir.Write("SKULUSER", f.remote.dir.Read("SKULUSER") +
                                     street::StoredPlayer("Jane Ann", "Roe", 0, 0, 3) +
                                     street::StoredPlayer("Al", "Capo", 0, 0, 5));
  f.g.Player.Cash = 60000;
  f.Type("s\rp\r1\r");
  EXPECT_EQ(VisitBusinesses(f.g), Next::kStreetPrompt);
  EXPECT_EQ(f.Sent(), kClear + kClear + BusinessMenu("s") + OwnersHeading() +
                          "  Name: Jane Ann Roe ... who owns a Small Company\r\n"
                          "  Name: Al Capo ... who owns a Business Empire\r\n"
                          "\r\n" +
                          BusinessMenu("p") + ShopScreen("BUSPRICE", "Purchase which business [", "1") +
                          "Congratulations! You now own a Mom and Pop Store!\r\nYour current rank is Thug (0)\r\n");
  EXPECT_EQ(f.Stored().BusinessType, 1);
}

// With no owners the list still counts as shown to its end, so the menu returns, and "x" leaves it
// for kStreetPrompt.
TEST(GoodsShopsTest, NoOwnersShowsTheHeadingAloneAndAnyOtherAnswerLeaves) {
  CommerceFixture f(kBusinesses);
  f.Type("s\rx\r");
  EXPECT_EQ(VisitBusinesses(f.g), Next::kStreetPrompt);
  EXPECT_EQ(f.Sent(), kClear + kClear + BusinessMenu("s") + OwnersHeading() + "\r\n" + BusinessMenu("x"));
}

TEST(GoodsShopsTest, TheOwnersListPagesByTheLinesShown) {
  std::string players;
  // Only P0 to P39 own a business. The two pages hold 17 + 22 = 39 of these 40 owners, so P39 is
  // the one that "n" keeps off the screen.
  for (int n = 0; n < 60; ++n) players += street::StoredPlayer("P" + std::to_string(n), "X", 0, 0, n < 40 ? 1 : 0);
  players += street::StoredPlayer("Nobiz", "X");
  CommerceFixture f(kBusinesses);
  f.remote.dir.Write("SKULUSER", players);
  f.Type("s\r\rn\r");  // Enter at the first More prompt, "n" at the second
  // Breaking off the list ends the whole visit with kStreetTop, unlike leaving from the menu.
  EXPECT_EQ(VisitBusinesses(f.g), Next::kStreetTop);
  const std::string& sent = f.Sent();
  size_t first_more = sent.find("More: ");
  size_t second_more = sent.find("More: ", first_more + 1);
  // Stops the test here if there was no second prompt: npos is the largest size_t, and the
  // comparison of P38 against it would pass for the wrong reason.
  ASSERT_NE(second_more, std::string::npos);
  // 17 owners fill the first page (the heading counts 5), 22 the next.
  EXPECT_LT(sent.find("  Name: P16 X ..."), first_more);
  EXPECT_GT(sent.find("  Name: P17 X ..."), first_more);
  EXPECT_LT(sent.find("  Name: P38 X ..."), second_more);
  EXPECT_EQ(sent.find("  Name: P39 X ..."), std::string::npos);
  EXPECT_EQ(sent.find("Nobiz"), std::string::npos);
}

}  // namespace
}  // namespace commerce
