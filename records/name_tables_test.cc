#include "records/name_tables.h"

#include <gtest/gtest.h>

#include <limits>

#include "records/field_codec.h"
#include "records/player_fields.h"

namespace records {
namespace {

TEST(NameTablesTest, GoodsTablesByIndex) {
  EXPECT_EQ(CarName(0), "No car!");
  EXPECT_EQ(CarName(4), "Mercy-Bends");
  EXPECT_EQ(CarName(5), "Torch 486 Convertible");
  EXPECT_EQ(FurnitureName(0), "No furniture!");
  EXPECT_EQ(FurnitureName(5), "Imported Sofa");
  EXPECT_EQ(BusinessName(1), "Mom and Pop Store");
  EXPECT_EQ(HouseName(3), "Cape Cod");
  EXPECT_EQ(TraitName(1), "Anger");
  EXPECT_EQ(TraitName(5), "Happy");
  EXPECT_EQ(PlaceName(5), "Police Headquarters");
  EXPECT_EQ(PlaceWord(7), "Furnture");
  EXPECT_EQ(PlaceName(14), "City Park");
  EXPECT_EQ(PlaceWord(14), "Park");
}

// What a damaged record can hold: a goods digit of 6 to 9, a trait of 0 or
// 9, a location of 0, 15, 99 or a negative one.
TEST(NameTablesTest, IndexesOutsideATableGiveEmptyText) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double bad : {6.0, 7.0, 9.0, -1.0, 1e300, nan}) {
    EXPECT_EQ(CarName(bad), "") << bad;
    EXPECT_EQ(FurnitureName(bad), "") << bad;
    EXPECT_EQ(BusinessName(bad), "") << bad;
    EXPECT_EQ(HouseName(bad), "") << bad;
  }
  for (double bad : {0.0, 6.0, 9.0, -32768.0, nan}) EXPECT_EQ(TraitName(bad), "") << bad;
  for (double bad : {0.0, 15.0, 99.0, -5.0, 32767.0, nan}) {
    EXPECT_EQ(PlaceName(bad), "") << bad;
    EXPECT_EQ(PlaceWord(bad), "") << bad;
  }
}

TEST(NameTablesTest, DamagedRecordLooksUpSafely) {
  std::string raw = EncodePlayer(PlayerRecord{});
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
