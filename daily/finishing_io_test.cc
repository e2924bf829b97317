#include "daily/finishing_io.h"

#include <gtest/gtest.h>

#include "daily/journal.h"
#include "records/house_record.h"
#include "records/houses.h"
#include "records/player_merge.h"
#include "records/player_record.h"
#include "tests/crafted_files.h"
#include "tests/temp_dir.h"

namespace daily {
namespace {

namespace crafted = testing_support::crafted;

// A run killed right after it put the images of its houses step in the
// journal: house 2 is to be freed, and nothing is written yet.
void KilledWithHouseTwoBegun(const testing_support::TempDir& dir) {
  crafted::Player mary;
  mary.first = "Mary";
  dir.Write("SKULUSER", crafted::Bytes({crafted::Player{}, mary}));
  dir.Write("HOUSES", crafted::House("Shack", 1) + crafted::House("Villa", 2));
  Journal journal(platform::SystemDataIo());
  journal.Begin("12-20-2026");
  TaskPlan plan;
  plan.houses.push_back({2, crafted::House("Villa", 2), crafted::FreeLot()});
  journal.Record(1, plan);
  journal.RecordImages(1, Records::kHouses, 782, 782, [](const ImageSink& put) { put(2, crafted::FreeLot()); });
}

TEST(FinishingDataIoTest, ADoorFinishesAKilledRunsStepBeforeItWritesARecordOfItAndOnlyThen) {
  struct Case {
    const char* what;
    int house;  // the house the door writes on
    bool finished;
  };
  for (const Case& c : {Case{"a house of the step", 2, true}, Case{"a house outside it", 1, false}}) {
    testing_support::TempDir dir;
    KilledWithHouseTwoBegun(dir);
    FinishingDataIo door(platform::SystemDataIo());
    // As a purchase does: the house written while the player's own record
    // is locked.
    records::RecordFile players = records::OpenPlayerFile(door, true);
    records::UpdatePlayer(players, 1, [&](records::PlayerRecord& p) {
      p.Cash -= 10;
      records::RecordFile houses = records::OpenHousesFile(door, true);
      records::WriteGraffiti(houses, c.house, "was here");
    });
    std::string houses = dir.Read("HOUSES");
    std::string two = houses.substr(782);
    EXPECT_EQ(BegunRecordsAtEnd(door).has_value(), !c.finished) << c.what;
    EXPECT_EQ(two.substr(0, 32), (c.finished ? crafted::FreeLot() : crafted::House("Villa", 2)).substr(0, 32)) << c.what;
    EXPECT_EQ(houses.find("was here") / 782, static_cast<size_t>(c.house - 1)) << c.what;
    EXPECT_EQ(records::DecodePlayer(dir.Read("SKULUSER").substr(0, 70)).Cash, 990) << c.what;
  }
}

}  // namespace
}  // namespace daily
