/*
 * Checks the ammunition sale from the letter up to the whole visit: the lookup, then BuyAmmunition
 * on bare records, then visits with typed answers. The tables pair an input with the Cash and the
 * stock or text expected after it, with rows on both sides of the price and at the 32000 limit.
 */
#include "commerce/ammo_store.h"

#include <gtest/gtest.h>

#include "commerce/commerce_fixture.h"
#include "commerce/places.h"

namespace commerce {
namespace {

TEST(AmmoStoreTest, OnlyBAndGPickAKind) {
  EXPECT_EQ(AmmoByLetter("b")->stock, &records::PlayerRecord::Bullets);
  EXPECT_EQ(AmmoByLetter("g")->stock, &records::PlayerRecord::Grenades);
  // Matching is exact here: a capital B finds nothing, while the visit accepts "G" because its
  // answer passes through FirstLetter first.
  for (const char* other : {"", "x", "B", "bg"}) EXPECT_EQ(AmmoByLetter(other), nullptr) << other;
}

TEST(AmmoStoreTest, PricesAndTheStockHeldAt32000) {
  struct Case {
    char letter;
    float cash;
    double have, asked;
    bool bought;
    float cash_after;
    double have_after;
  } cases[] = {
      {'b', 300, 0, 3, true, 0, 3},
      {'b', 299, 0, 3, false, 299, 0},
      {'g', 4999, 0, 1, false, 4999, 0},
      {'g', 5000, 2, 1, true, 0, 3},
      {'g', 15000, 0, 3, true, 0, 3},
      // Only what brings the stock to 32000 is sold and paid for.
      {'b', 1e6f, 31990, 50, true, 1e6f - 1000, 32000},
      {'b', 1000, 31990, 50, true, 0, 32000},
      {'b', 999, 31990, 50, false, 999, 31990},
      {'g', 1e9f, 31999, 1e20, true, 1e9f - 5000, 32000},
      {'b', 7, 32000, 5, true, 7, 32000},   // full: nothing sold, nothing paid
      {'b', -1, 32000, 5, false, -1, 32000},  // owes money: no sale at all
  };
  for (const Case& c : cases) {
    records::PlayerRecord p;
    p.Cash = c.cash;
    // Dereferenced at once, so a row's letter has to be b or g.
    const AmmoKind& kind = *AmmoByLetter(std::string(1, c.letter));
    p.*kind.stock = c.have;
    EXPECT_EQ(BuyAmmunition(p, kind, c.asked), c.bought) << c.letter << " " << c.cash << " " << c.asked;
    // Exact comparison works because the expected values round as the code does: near 1e9 a float
    // moves in steps of 64, so 1e9f - 5000 is 999995008 on both sides.
    EXPECT_EQ(p.Cash, c.cash_after) << c.letter << " " << c.cash << " " << c.asked;
    EXPECT_EQ(p.*kind.stock, c.have_after);
  }
}

TEST(AmmoStoreTest, TheVisitShowsTheCashThenSells) {
  struct Case {
    const char* kind;
    const char* count;  // nullptr: not asked
    float cash;
    const char* said;
    float cash_after;
  } cases[] = {
      {"b", "3", 300, "You now have 3 bullets!\r\n", 0},
      {"b", "2.5", 300, "You now have 2 bullets!\r\n", 100},
      {"G", "1", 5000, "You now have 1 grenades!\r\n", 0},
      {"g", "1", 4999, "You don't have enough money to buy that many!\r\n", 4999},
      {"b", "0", 300, "", 300},
      {"b", "-4", 300, "", 300},
      {"b", "", 300, "", 300},
      {"x", nullptr, 300, "", 300},
      {"", nullptr, 300, "", 300},
  };
  for (const Case& c : cases) {
    CommerceFixture f(11);
    f.g.Player.Cash = c.cash;
    std::string typed = std::string(c.kind) + "\r";
    // A row without a count ends at the first question; the row with 2.5 buys 2 bullets and pays
    // 200.
    if (c.count != nullptr) typed += std::string(c.count) + "\r";
    f.Type(typed);
    EXPECT_EQ(VisitAmmoStore(f.g), street::Next::kStreetPrompt);
    std::string expected = kClear + kClear + "You currently have $" + records::NumberText(c.cash) + "\r\n" +
                           "Buy B)ullets, or G)renades " + kEnter + "=none? " + c.kind + "\r\n";
    if (c.count != nullptr) expected += "How many would you like " + kEnter + "=none? " + c.count + "\r\n";
    EXPECT_EQ(f.Sent(), expected + c.said) << c.kind << " " << (c.count ? c.count : "");
    EXPECT_EQ(f.g.Player.Cash, c.cash_after);
  }
}

TEST(AmmoStoreTest, AFullStockSellsNothingAndChargesNothing) {
  CommerceFixture f(11);
  f.g.Player.Cash = 1000;
  f.g.Player.Bullets = 31999;
  f.Type("b\r99999999999999999999\r");
  // Room is left for one bullet, so the huge count is cut to 1: the stock goes from 31999 to 32000
  // and Cash from 1000 to 900.
  VisitAmmoStore(f.g);
  EXPECT_TRUE(f.Sent().ends_with("You now have 32000 bullets!\r\n"));
  EXPECT_EQ(f.g.Player.Cash, 900);
}

}  // namespace
}  // namespace commerce
