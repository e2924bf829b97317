#include "records/house_index.h"

#include <gtest/gtest.h>

#include "records/house_record.h"
#include "records/houses.h"
#include "tests/temp_dir.h"

namespace records {
namespace {

class HouseIndexTest : public ::testing::Test {
 protected:
  // Houses owned by the given owners, record 1 first (0 = a free lot).
  void Build(std::initializer_list<int> owners) {
    for (int owner : owners) {
      HouseRecord house = FreeLot();
      if (owner != 0) house.Name = "House of " + std::to_string(owner);
      house.Owner = owner;
      houses_.Append(EncodeHouse(house));
    }
  }
  double Owner(int n) { return DecodeHouse(houses_.Read(n)).Owner; }

  testing_support::TempDir dir_;
  RecordFile houses_ = OpenHousesFile(platform::SystemDataIo(), false);
};

TEST_F(HouseIndexTest, FreesEachOwnersFirstHouseAsTheSearchWould) {
  Build({3, 0, 5, 3, 9});
  HouseIndex index(houses_);
  EXPECT_EQ(index.FreeHouse(houses_, 3), 1);
  EXPECT_EQ(houses_.Read(1), EncodeHouse(FreeLot()));
  EXPECT_EQ(index.FreeHouse(houses_, 3), 4);  // his second house, found by the search
  EXPECT_EQ(index.FreeHouse(houses_, 3), 0);
  EXPECT_EQ(index.FreeHouse(houses_, 9), 5);
  EXPECT_EQ(index.FreeHouse(houses_, 12), 0);
  EXPECT_EQ(Owner(3), 5);
}

TEST_F(HouseIndexTest, HousesChangedSinceTheIndexWasReadAreTakenAsTheyStand) {
  Build({3, 0, 5});
  HouseIndex index(houses_);
  // A door meanwhile: house 1 sold to player 8, player 3 takes the free
  // lot, and player 6 buys a house at the end.
  houses_.Update(1, [](std::string& raw) { raw = EncodeHouse({"Bought", 8, FreeLot().Graffiti}); });
  houses_.Update(2, [](std::string& raw) { raw = EncodeHouse({"Moved", 3, FreeLot().Graffiti}); });
  houses_.Append(EncodeHouse({"New", 6, FreeLot().Graffiti}));
  EXPECT_EQ(index.FreeHouse(houses_, 3), 2);
  EXPECT_EQ(Owner(1), 8);
  EXPECT_EQ(index.FreeHouse(houses_, 6), 4);
  EXPECT_EQ(index.FreeHouse(houses_, 8), 1);
}

}  // namespace
}  // namespace records
