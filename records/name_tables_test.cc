/*
 * Checks the name lookups over their whole range and beyond it, the rank thresholds and the
 * questions asked of a stolen-goods slot. Much of it runs from tables of cases, and the values
 * streamed after a check say which case failed. Besides sound values, the cases cover what a
 * damaged record or session may hold.
 */
#include "records/name_tables.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "records/field_codec.h"
#include "records/player_fields.h"

namespace records {
namespace {

// The texts themselves reach the caller through the screens that show
// them and are tested there; here, that each table's whole range is filled
// and told apart, and that an index is taken as its nearest whole number.
TEST(NameTablesTest, EveryIndexInsideATableHasItsOwnName) {
  using Table = std::string (*)(double);
  // The first index is 1 for traits and places, whose entry 0 is the empty text.
  struct Case {
    const char* what;
    Table table;
    int first, last;
  } cases[] = {
      {"cars", CarName, 0, kGoodsLevels - 1},           {"furniture", FurnitureName, 0, kGoodsLevels - 1},
      {"businesses", BusinessName, 0, kGoodsLevels - 1}, {"houses", HouseName, 0, kGoodsLevels - 1},
      {"traits", TraitName, 1, kTraitCount},            {"place names", PlaceName, 1, kPlaceCount},
      {"place words", PlaceWord, 1, kPlaceCount},       {"place files", PlaceFile, 1, kPlaceCount},
  };
  for (const Case& c : cases) {
    // A new set for each table: names must differ within a table but may recur in another.
    std::set<std::string> seen;
    for (int i = c.first; i <= c.last; ++i) {
      std::string name = c.table(i);
      EXPECT_FALSE(name.empty()) << c.what << " " << i;
      // The second member of insert's result is false when the name was already in the set.
      EXPECT_TRUE(seen.insert(name).second) << c.what << " " << i << " " << name;
      EXPECT_EQ(c.table(i + 0.4), name) << c.what << " " << i;
      // For index 0 this asks for -0.4, which rounds to negative zero and still counts as inside
      // the table.
      EXPECT_EQ(c.table(i - 0.4), name) << c.what << " " << i;
    }
  }
  // Index 0 of the four goods is a real entry that says nothing is owned, unlike the empty entry 0
  // of the traits.
  for (Table owned_none : {CarName, FurnitureName, BusinessName, HouseName}) {
    EXPECT_TRUE(owned_none(0).starts_with("No ") && owned_none(0).ends_with("!")) << owned_none(0);
  }
}

// What a damaged record can hold: a goods digit of 6 to 9, a trait of 0 or
// 9, a location of 0, 15, 99 or a negative one.
TEST(NameTablesTest, IndexesOutsideATableGiveEmptyText) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // 6 is the first index past the goods tables. 1e300 fits no integer type, and NaN compares false
  // with everything, so both must be caught while the index is still a double.
  for (double bad : {6.0, 7.0, 9.0, -1.0, 1e300, nan}) {
    EXPECT_EQ(CarName(bad), "") << bad;
    EXPECT_EQ(FurnitureName(bad), "") << bad;
    EXPECT_EQ(BusinessName(bad), "") << bad;
    EXPECT_EQ(HouseName(bad), "") << bad;
  }
  for (double bad : {0.0, 6.0, 9.0, -32768.0, nan}) EXPECT_EQ(TraitName(bad), "") << bad;
  // 15 must lie past the last place; a place added under that number would make this check fail.
  for (double bad : {0.0, 15.0, 99.0, -5.0, 32767.0, nan}) {
    EXPECT_EQ(PlaceName(bad), "") << bad;
    EXPECT_EQ(PlaceWord(bad), "") << bad;
    EXPECT_EQ(PlaceFile(bad), "") << bad;
  }
}

TEST(NameTablesTest, DamagedRecordLooksUpSafely) {
  std::string raw = EncodePlayer(PlayerRecord{});
  // The damage is done to the encoded bytes, so that decoding takes part in the check. The car and
  // the trait are each one digit character, the location a 16-bit word.
  raw[player_field::kCarType] = '7';
  raw[player_field::kTrait] = '0';
  PutWord(raw, player_field::kLocation, 99);
  PlayerRecord p = DecodePlayer(raw);
  EXPECT_EQ(CarName(p.CarType), "");
  EXPECT_EQ(TraitName(p.Trait), "");
  EXPECT_EQ(PlaceName(p.Location), "");
}

TEST(NameTablesTest, RankThresholds) {
  struct Case {
    double sum;
    int level;
    const char* name;
  } cases[] = {{0, 0, "Thug"},           {3, 0, "Thug"},          {4, 1, "Robber"},      {7, 1, "Robber"},
               {8, 2, "Thief"},          {12, 3, "Prowler"},      {15, 3, "Prowler"},    {16, 4, "Master Thief"},
               {19, 4, "Master Thief"},  {20, 5, "Crime Lord"},   {36, 5, "Crime Lord"}, {-1, 0, "Thug"}};
  for (const Case& c : cases) {
    Rank rank = RankFor(c.sum);
    EXPECT_EQ(rank.Level, c.level) << c.sum;
    EXPECT_EQ(rank.RankName, c.name) << c.sum;
    EXPECT_EQ(rank.GoodsSum, c.sum);
  }
}

TEST(NameTablesTest, RankOfARecordsGoods) {
  PlayerRecord p;
  // 5 + 5 + 5 + 4 = 19, one short of Crime Lord; the better furniture below brings it to 20.
  p.HouseType = p.CarType = p.BusinessType = 5;
  p.FurnitureType = 4;
  EXPECT_EQ(RankOf(p).RankName, "Master Thief");
  EXPECT_EQ(RankOf(p).GoodsSum, 19);
  p.FurnitureType = 5;
  EXPECT_EQ(RankOf(p).RankName, "Crime Lord");
  EXPECT_EQ(RankOf(p).Level, 5);
}

TEST(NameTablesTest, StolenSlotsStartEmpty) {
  StolenSlots slots = EmptyStolenSlots();
  for (const StolenGoods& slot : slots) {
    EXPECT_EQ(slot.Item, "NOTHING");
    EXPECT_EQ(slot.Value, 0.0f);
  }
}

// The slots a damaged or half-filled session can hold, and what each place
// makes of them.
TEST(NameTablesTest, WhatEachPlaceCountsAsAnEmptySlot) {
  // The four answers are not simply opposites. An unnamed slot worth 40 is neither filled nor
  // free, and a Watch worth -2 is listed but not filled. The lower-case row shows that the empty
  // name is matched with its case, so "nothing" counts as an item.
  struct Case {
    StolenGoods slot;
    bool named, filled, free, listed;
  } cases[] = {
      {{"NOTHING", 0}, false, false, true, false},  {{"NOTHING", -2}, false, false, true, false},
      {{"NOTHING", 40}, false, false, false, false}, {{"Watch", 0}, true, false, false, false},
      {{"Watch", -2}, true, false, false, true},    {{"Watch", 40}, true, true, false, true},
      {{"nothing", 0}, true, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.slot.Named(), c.named) << c.slot.Item << " " << c.slot.Value;
    EXPECT_EQ(c.slot.Filled(), c.filled) << c.slot.Item << " " << c.slot.Value;
    EXPECT_EQ(c.slot.Free(), c.free) << c.slot.Item << " " << c.slot.Value;
    EXPECT_EQ(c.slot.Listed(), c.listed) << c.slot.Item << " " << c.slot.Value;
  }
}

}  // namespace
}  // namespace records
