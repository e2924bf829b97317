/*
 * Tests the purchase rules directly on a game and a player record, without the shop dialogue.
 * BuyGoods is run for each kind and level at the edge of its price, and then for the order of its
 * refusals and its log line. CrimeLordBlocks and DeliveryRefusal are tested by themselves, since
 * BuyGoods does not call them.
 */
#include "commerce/goods.h"

#include <gtest/gtest.h>

#include "street/street_fixture.h"

namespace commerce {
namespace {

using street::StreetFixture;

// In the same order as the rows of prices in the next test, where one index picks from both.
constexpr Goods kKinds[] = {Goods::kBusiness, Goods::kFurniture, Goods::kCar, Goods::kHouse};

TEST(GoodsTest, EachPriceBuysWithExactCashAndNotADollarLess) {
  // A second copy of the shop table's prices, so a change to either one alone fails the test.
  const float prices[4][5] = {
      {60000, 120000, 240000, 480000, 960000},
      {300, 750, 1500, 3250, 10000},
      {4950, 9500, 18500, 50000, 165000},
      {25000, 80000, 160000, 250000, 500000},
  };
  for (int k = 0; k < 4; ++k) {
    for (int level = 1; level <= 5; ++level) {
      float price = prices[k][level - 1];
      StreetFixture f;
      // One fixture serves both attempts: the refusal must leave the cash and level 0 as they
      // were, and the exact price must then succeed. These whole amounts and the ones just below
      // them are small enough for a float to hold exactly.
      f.g.Player.Cash = price - 1;
      EXPECT_EQ(BuyGoods(f.g, kKinds[k], level), Purchase::kNotEnoughCash) << k << " " << level;
      EXPECT_EQ(f.g.Player.Cash, price - 1);
      EXPECT_EQ(HeldLevel(f.g.Player, kKinds[k]), 0);
      f.g.Player.Cash = price;
      EXPECT_EQ(BuyGoods(f.g, kKinds[k], level), Purchase::kBought) << k << " " << level;
      EXPECT_EQ(f.g.Player.Cash, 0);
      EXPECT_EQ(HeldLevel(f.g.Player, kKinds[k]), level);
    }
  }
}

TEST(GoodsTest, ALevelNotAboveTheOneHeldIsRefusedEvenWithoutTheCash) {
  // Level 3 held and 3 chosen with no cash fails on both counts, and the level is the reason
  // given. Level 2 held and 3 chosen with no cash passes the level test and fails on the price
  // alone.
  struct Case {
    float cash;
    double held;
    int choice;
    Purchase status;
  } cases[] = {
      {1e7f, 3, 3, Purchase::kNotAnUpgrade},
      {1e7f, 3, 2, Purchase::kNotAnUpgrade},
      {0, 3, 3, Purchase::kNotAnUpgrade},  // could afford neither
      {0, 5, 1, Purchase::kNotAnUpgrade},
      {0, 2, 3, Purchase::kNotEnoughCash},
      {1e7f, 4, 5, Purchase::kBought},
  };
  for (const Case& c : cases) {
    StreetFixture f;
    f.g.Player.Cash = c.cash;
    f.g.Player.CarType = c.held;
    EXPECT_EQ(BuyGoods(f.g, Goods::kCar, c.choice), c.status) << c.held << " " << c.choice;
    EXPECT_EQ(f.g.Player.CarType, c.status == Purchase::kBought ? c.choice : c.held);
    // A refused purchase returns before the log is written, so the log file must not even exist.
    EXPECT_EQ(f.remote.dir.Exists("SKULKTON.LOG"), c.status == Purchase::kBought);
  }
}

TEST(GoodsTest, APurchaseIsLoggedWithTheKindsEnding) {
  // The line joins the item's name and the shop's ending: "Mercy-Bends" and " car.", but "Cape
  // Cod" and just a full stop.
  struct Case {
    Goods kind;
    int choice;
    const char* line;
  } cases[] = {
      {Goods::kBusiness, 1, "JOHN Smith bought a Mom and Pop Store business."},
      {Goods::kFurniture, 5, "JOHN Smith bought a Imported Sofa."},
      {Goods::kCar, 4, "JOHN Smith bought a Mercy-Bends car."},
      {Goods::kHouse, 3, "JOHN Smith bought a Cape Cod."},
  };
  for (const Case& c : cases) {
    StreetFixture f;
    f.g.Player.Cash = 2e6f;
    ASSERT_EQ(BuyGoods(f.g, c.kind, c.choice), Purchase::kBought);
    EXPECT_EQ(f.remote.dir.Read("SKULKTON.LOG"), std::string("\r\nOn 12-19-1990 at 14:05:33 -\r\n") + c.line + "\r\n");
  }
}

TEST(GoodsTest, TheCrimeLordTestCountsTheChoiceAsTyped) {
  // The levels are listed as house, car, business, furniture, which is not the order of Goods. The
  // level held of the chosen kind does not count: with four fives, house 0 gives 15 + 0 and
  // passes, while house 5 gives 15 + 5 = 20 and is blocked.
  struct Case {
    const char* crime_lord;
    double house, car, business, furniture;
    Goods kind;
    double choice;
    bool blocked;
  } cases[] = {
      {"Jane Roe", 5, 5, 5, 4, Goods::kFurniture, 5, true},   // would complete the set
      {"Jane Roe", 5, 5, 5, 4, Goods::kFurniture, 4, false},  // 19
      {"Jane Roe", 5, 5, 4, 4, Goods::kFurniture, 5, false},  // 19
      {"Jane Roe", 0, 0, 0, 0, Goods::kCar, 99, true},        // out of range but counted
      {"Jane Roe", 5, 5, 5, 5, Goods::kHouse, 0, false},      // 15 + 0
      {"Jane Roe", 5, 5, 5, 5, Goods::kHouse, 5, true},       // the Crime Lord himself buying again
      {"", 5, 5, 5, 4, Goods::kFurniture, 5, false},          // no Crime Lord on record
      {"", 0, 0, 0, 0, Goods::kCar, 99, false},
  };
  for (const Case& c : cases) {
    StreetFixture f;
    f.g.CrimeLordName = c.crime_lord;
    f.g.Player.HouseType = c.house;
    f.g.Player.CarType = c.car;
    f.g.Player.BusinessType = c.business;
    f.g.Player.FurnitureType = c.furniture;
    EXPECT_EQ(CrimeLordBlocks(f.g, c.kind, c.choice), c.blocked) << c.crime_lord << " " << c.choice;
  }
}

TEST(GoodsTest, FurnitureNeedsAHouseToGoTo) {
  records::PlayerRecord p;
  p.HouseType = 0;
  EXPECT_STREQ(DeliveryRefusal(p, Goods::kFurniture),
               "YO! There's no place to deliver the goods, get a place to crash, first!");
  // The other three kinds are let through even without a house.
  for (Goods kind : {Goods::kBusiness, Goods::kCar, Goods::kHouse}) EXPECT_EQ(DeliveryRefusal(p, kind), nullptr);
  p.HouseType = 1;
  EXPECT_EQ(DeliveryRefusal(p, Goods::kFurniture), nullptr);
}

}  // namespace
}  // namespace commerce
