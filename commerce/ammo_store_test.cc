#include "commerce/ammo_store.h"

#include <gtest/gtest.h>

namespace commerce {
namespace {

TEST(AmmoStoreTest, OnlyBAndGPickAKind) {
  EXPECT_EQ(AmmoByLetter("b")->stock, &records::PlayerRecord::Bullets);
  EXPECT_EQ(AmmoByLetter("g")->stock, &records::PlayerRecord::Grenades);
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
    const AmmoKind& kind = *AmmoByLetter(std::string(1, c.letter));
    p.*kind.stock = c.have;
    EXPECT_EQ(BuyAmmunition(p, kind, c.asked), c.bought) << c.letter << " " << c.cash << " " << c.asked;
    EXPECT_EQ(p.Cash, c.cash_after) << c.letter << " " << c.cash << " " << c.asked;
    EXPECT_EQ(p.*kind.stock, c.have_after);
  }
}

}  // namespace
}  // namespace commerce
