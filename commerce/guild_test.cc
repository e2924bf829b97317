#include "commerce/guild.h"

#include <gtest/gtest.h>

#include "street/street_fixture.h"
#include "tests/fakes.h"

namespace commerce {
namespace {

using street::StreetFixture;
using testing_support::ListRandom;

// The fraction that makes WholeUpTo(n) come out as `value`.
double Draw(int value, int n) { return (value + 0.5) / (n + 1); }

TEST(GuildTest, PayMercenaryTakesThePriceOnlyWhenCashCoversIt) {
  const float prices[] = {5000, 10000, 20000, 40000, 80000};
  for (int m = 1; m <= kMercenaryCount; ++m) {
    float price = prices[m - 1];
    float cash = price;
    EXPECT_EQ(PayMercenary(cash, m), Payment::kPaid) << m;
    EXPECT_EQ(cash, 0);
    cash = price - 1;
    EXPECT_EQ(PayMercenary(cash, m), Payment::kNotEnoughCash) << m;
    EXPECT_EQ(cash, price - 1);
  }
}

TEST(GuildTest, ChooseVictimTakesANamedRecordOrDrawsOne) {
  struct Case {
    const char* answer;
    int list_count;
    int victim;  // 0: drawn
  } cases[] = {
      {"2.6", 3, 3}, {"2.4", 3, 2}, {"3", 3, 3},    {"1", 1, 1},   {"1.5", 3, 2},  {"2.5", 3, 2},
      {"0.3", 3, 0}, {"0.5", 3, 0}, {"0", 3, 0},    {"", 3, 0},    {"-2", 3, 0},   {"4", 3, 0},
      {"3.4", 3, 0}, {"x", 3, 0},   {"1e2", 3, 1},  // plain digits: "1e2" is 1
  };
  for (const Case& c : cases) {
    // Draws of 0 are taken again: the second draw, 2, is the victim.
    ListRandom draws({Draw(0, c.list_count), Draw(0, c.list_count), Draw(2, c.list_count)});
    int expected = c.victim != 0 ? c.victim : 2;
    EXPECT_EQ(ChooseVictim(c.answer, c.list_count, draws), expected) << c.answer;
  }
}

TEST(GuildTest, WithOnePlayerTheDrawAlwaysNamesTheHirer) {
  platform::SeededRandom seeded(11);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(ChooseVictim("", 1, seeded), 1);
}

TEST(GuildTest, ContractsAreAppendedInOrderWithAMercenarysRemark) {
  StreetFixture f;
  f.g.PlayerNo = 2;
  ListRandom draws({Draw(0, 10), Draw(3, 5), Draw(10, 10)});
  f.s.random = &draws;
  EXPECT_EQ(AddContract(f.g, "1", 5, 3), "Sure thing, boss!");
  EXPECT_EQ(AddContract(f.g, "", 5, 5), "No sweat, this should be an easy job.");
  EXPECT_EQ(f.remote.dir.Read("JUMPLIST"), std::string("\x01\x00\x02\x00" "3" "\x03\x00\x02\x00" "5", 10));
}

TEST(GuildTest, AContractGoesAfterOnesAnotherNodeAppendedMeanwhile) {
  StreetFixture f;
  f.g.PlayerNo = 1;
  f.g.NetworkMode = true;
  f.remote.dir.Write("JUMPLIST", std::string("\x02\x00\x07\x00" "1", 5) + "xy");  // a torn record at the end
  AddContract(f.g, "2", 2, 4);
  EXPECT_EQ(f.remote.dir.Read("JUMPLIST"), std::string("\x02\x00\x07\x00" "1" "\x02\x00\x01\x00" "4", 10));
}

}  // namespace
}  // namespace commerce
