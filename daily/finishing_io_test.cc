/*
 * Sets up a journal whose last entry is a step of house images without a "wrote" line, then writes
 * records through FinishingDataIo and checks the HOUSES bytes and the journal afterwards. One test
 * runs its cases in sequence, each on a newly built directory. The other holds the run lock while
 * a thread writes, so the door's write must come after the step's images.
 */
#include "daily/finishing_io.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "daily/task_commit.h"
#include "platform/run_lock.h"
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
  // The plan comes first because a load takes image frames only for a task that is planned.
  journal.Record(1, plan);
  // House records are 782 bytes long, so the span of 782 bytes at offset 782 is house 2 alone.
  journal.RecordImages(1, Records::kHouses, 782, 782, [](const ImageSink& put) { put(2, crafted::FreeLot()); });
}

TEST(FinishingDataIoTest, ADoorFinishesAKilledRunsStepBeforeItWritesARecordOfItAndOnlyThen) {
  struct Case {
    const char* what;
    int house;  // the house the door writes on
    bool damaged;  // a line before the step does not read: no rerun would see the step
    bool finished;
  };
  for (const Case& c : {Case{"a house of the step", 2, false, true}, Case{"a house outside it", 1, false, false},
                        Case{"a step after damage", 2, true, false}}) {
    testing_support::TempDir dir;
    KilledWithHouseTwoBegun(dir);
    if (c.damaged) {
      std::string journal = dir.Read(kJournalName);
      // The new word has the same length, so no offset in the journal moves. No item has this
      // form, so a load stops here and never reaches the step behind it.
      journal.replace(journal.find("1 planned"), 9, "1 planted");
      dir.Write(kJournalName, journal);
    }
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
    // This looks only at the end of the journal, so in the damaged case it still finds the step.
    EXPECT_EQ(BegunRecordsAtEnd(door).has_value(), !c.finished) << c.what;
    EXPECT_EQ(dir.Read(kJournalName).find("wrote") != std::string::npos, c.finished) << c.what;
    EXPECT_EQ(two.substr(0, 32), (c.finished ? crafted::FreeLot() : crafted::House("Villa", 2)).substr(0, 32)) << c.what;
    // An offset from 782 to 1563 divides to 1, which is house 2. Text not found at all gives a
    // huge quotient and fails.
    EXPECT_EQ(houses.find("was here") / 782, static_cast<size_t>(c.house - 1)) << c.what;
    EXPECT_EQ(records::DecodePlayer(dir.Read("SKULUSER").substr(0, 70)).Cash, 990) << c.what;
  }
}

TEST(FinishingDataIoTest, WhileAnotherProgramHoldsTheRunsLockADoorWaitsForItToFinishTheStep) {
  testing_support::TempDir dir;
  KilledWithHouseTwoBegun(dir);
  std::optional<platform::RunLock> rerun(std::in_place);
  ASSERT_TRUE(rerun->TryHold());
  std::atomic<bool> written = false;
  std::thread door([&] {
    FinishingDataIo files(platform::SystemDataIo());
    records::RecordFile houses = records::OpenHousesFile(files, true);
    records::WriteGraffiti(houses, 2, "was here");
    written = true;
  });
  // A thread that starts late only weakens the check below; it can't make it fail.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(written);
  EXPECT_TRUE(FinishBegunRecords(platform::SystemDataIo()));
  // The lock must go before the join: the door is waiting for it, and joining first would hang.
  rerun.reset();
  door.join();
  std::string two = dir.Read("HOUSES").substr(782);
  // Had the door written first, the step's image would have covered the graffiti.
  EXPECT_EQ(two.substr(0, 32), crafted::FreeLot().substr(0, 32));
  EXPECT_NE(two.find("was here"), std::string::npos);
  EXPECT_FALSE(BegunRecordsAtEnd(platform::SystemDataIo()));
}

}  // namespace
}  // namespace daily
