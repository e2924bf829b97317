// A daily run killed at any of its file operations and run again ends the
// day as one uninterrupted run does.
#include <gtest/gtest.h>

#include <map>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "daily/daily_run.h"
#include "daily/finishing_io.h"
#include "daily/rerun_fixture.h"
#include "records/field_codec.h"
#include "records/player_fields.h"
#include "records/player_merge.h"
#include "records/player_record.h"
#include "platform/data_io.h"
#include "platform/failure.h"
#include "tests/fakes.h"
#include "tests/faulty_data_io.h"
#include "tests/temp_dir.h"

namespace daily {
namespace {

namespace crafted = testing_support::crafted;
using testing_support::FaultyDataIo;
using testing_support::FakeClock;
using testing_support::ListRandom;
using testing_support::TempDir;

using Files = std::map<std::string, std::string>;

// The files without waiting for the disk: a kill here is simulated, and
// flushing is the one thing that makes the test slow.
class UnflushedIo : public FaultyDataIo {
 public:
  UnflushedIo() : FaultyDataIo(platform::SystemDataIo()) {}
  void Sync(const platform::DataHandle&) override {}
  void SyncDirectory(const std::string&) override {}
};

// Every file but the journal, the run's own notes.
Files Snapshot(const TempDir& dir) {
  Files files;
  for (const std::string& name : dir.Files()) {
    if (name == kJournalName) continue;
    files[name] = dir.Read(name);
  }
  return files;
}

// Notes which of the calls are writes.
class WriteNoter : public FaultyDataIo {
 public:
  explicit WriteNoter(platform::DataIo& inner) : FaultyDataIo(inner) {}
  size_t WriteSome(const platform::DataHandle& h, std::string_view bytes, off_t offset) override {
    writes.push_back(AllCalls() + 1);
    return FaultyDataIo::WriteSome(h, bytes, offset);
  }
  size_t AppendSome(const platform::DataHandle& h, std::string_view bytes) override {
    writes.push_back(AllCalls() + 1);
    return FaultyDataIo::AppendSome(h, bytes);
  }
  std::vector<int> writes;
};

class RerunTest : public ::testing::Test {
 protected:
  RerunTest() { clock.SetDate(1990, 12, 24); }
  // One run through `io`; false when it failed.
  bool Run(platform::DataIo& io) {
    ListRandom random({0.5, 0.9, 0.25});
    std::ostringstream out;
    RunConsole console(out, false);
    DailyRun run(io, clock, random);
    try {
      RunDailyMaintenance("SKULBLT", run, console);
      return true;
    } catch (const platform::Failure&) {
      return false;
    }
  }
  // The day run once, whole, with what it did.
  struct WholeRun {
    Files files;
    int operations = 0;
    std::vector<int> writes;  // which of the operations are writes
    // Every operation failing before it is done; every write cut off half
    // way.
    std::vector<std::pair<int, FaultyDataIo::Fault>> Kills() const {
      std::vector<std::pair<int, FaultyDataIo::Fault>> kills;
      for (int n = 1; n <= operations; ++n) kills.push_back({n, FaultyDataIo::Fault::kIoError});
      for (int n : writes) kills.push_back({n, FaultyDataIo::Fault::kTornWrite});
      return kills;
    }
  };
  WholeRun RunWhole() {
    TempDir dir;
    CraftDirectory(dir);
    WriteNoter counting(files);
    EXPECT_TRUE(Run(counting));
    return {Snapshot(dir), counting.AllCalls(), counting.writes};
  }
  FakeClock clock;
  UnflushedIo files;
};

TEST_F(RerunTest, KilledAtEachFileOperationAndRunAgainEndsAsOneRun) {
  WholeRun whole = RunWhole();
  const int operations = whole.operations;
  const std::vector<int>& writes = whole.writes;
  ASSERT_GT(operations, 50);
  ASSERT_GT(writes.size(), 10u);
  std::vector<std::pair<int, FaultyDataIo::Fault>> kills = whole.Kills();
  int failed_runs = 0;
  for (auto [n, fault] : kills) {
    TempDir dir;
    CraftDirectory(dir);
    FaultyDataIo io(files);
    io.FailAnyCall(n, fault);
    if (!Run(io)) ++failed_runs;
    ASSERT_TRUE(Run(files)) << "operation " << n;
    ASSERT_EQ(Snapshot(dir), whole.files) << "killed at operation " << n << " of " << operations;
  }
  // Every failure ends the run: none is taken for success.
  EXPECT_EQ(failed_runs, static_cast<int>(kills.size()));
  std::cout << "[ figures  ] " << operations << " file operations (" << writes.size() << " writes), " << kills.size()
            << " runs killed and run again\n";
}

// A caller's save between the kill and the rerun: he wins $7 (his record,
// as he read it, and his win merged in under its lock, as the door saves),
// through the door's files.
void DoorAddsToCash(platform::DataIo& io, int player, float won) {
  daily::FinishingDataIo door(io);
  records::RecordFile file = records::OpenPlayerFile(door, true);
  records::PlayerRecord base = records::ReadPlayer(file, player);
  records::PlayerRecord mine = base;
  mine.Cash += won;
  records::WritePlayerMerged(file, player, base, mine);
  file.Close();
}

TEST_F(RerunTest, ADoorThatSavesTheVictimBetweenTheKillAndTheRerunIsRobbedOnceAndKeepsHisWin) {
  WholeRun whole = RunWhole();
  std::string users = whole.files["SKULUSER"];
  const size_t jane_cash = static_cast<size_t>(kJane - 1) * records::kPlayerRecordLength + records::player_field::kCash;
  records::PutMoney(users, jane_cash, records::GetMoney(users, jane_cash) + 7);
  for (auto [n, fault] : whole.Kills()) {
    TempDir dir;
    CraftDirectory(dir);
    FaultyDataIo io(files);
    io.FailAnyCall(n, fault);
    ASSERT_FALSE(Run(io)) << "operation " << n;
    DoorAddsToCash(files, kJane, 7);
    ASSERT_TRUE(Run(files)) << "operation " << n;
    ASSERT_EQ(dir.Read("SKULUSER"), users) << "killed at operation " << n << (fault == FaultyDataIo::Fault::kTornWrite ? " (torn)" : "");
  }
}

// Notes every write to a file other than the journal made while a plan
// the journal was given had not been flushed to disk: what a crash of the
// machine could leave done with no plan to finish it from.
class PlanBeforeItsWork : public FaultyDataIo {
 public:
  explicit PlanBeforeItsWork(platform::DataIo& inner) : FaultyDataIo(inner) {}
  size_t WriteSome(const platform::DataHandle& h, std::string_view bytes, off_t offset) override {
    Note(h, bytes);
    return FaultyDataIo::WriteSome(h, bytes, offset);
  }
  size_t AppendSome(const platform::DataHandle& h, std::string_view bytes) override {
    Note(h, bytes);
    return FaultyDataIo::AppendSome(h, bytes);
  }
  void Sync(const platform::DataHandle& h) override {
    if (h.name == kJournalName) unflushed_plan_ = false;
    FaultyDataIo::Sync(h);
  }
  std::vector<std::string> early;  // the files written early

 private:
  void Note(const platform::DataHandle& h, std::string_view bytes) {
    if (h.name == kJournalName) {
      if (bytes.find(" planned\n") != std::string_view::npos) unflushed_plan_ = true;
    } else if (unflushed_plan_) {
      early.push_back(h.name);
    }
  }
  bool unflushed_plan_ = false;
};

TEST_F(RerunTest, EveryPlanIsOnDiskBeforeAnyFileItSpeaksOfIsWritten) {
  TempDir dir;
  CraftDirectory(dir);
  PlanBeforeItsWork io(files);
  ASSERT_TRUE(Run(io));
  EXPECT_EQ(io.early, std::vector<std::string>{});
}

// Notes every flush of the journal, and every replacement of it, made while
// a rename or removal was not yet on disk (its directory not flushed since):
// what a crash of the machine could leave marked done in the journal, or a
// day begun, with the file back as it was.
class RenamesBeforeTheJournal : public FaultyDataIo {
 public:
  explicit RenamesBeforeTheJournal(platform::DataIo& inner) : FaultyDataIo(inner) {}
  void Rename(const std::string& from, const std::string& to) override {
    if (to == kJournalName) Check("replaced the journal");
    FaultyDataIo::Rename(from, to);
    pending.insert(to);
  }
  void Remove(const std::string& name) override {
    FaultyDataIo::Remove(name);
    pending.insert(name);
  }
  void SyncDirectory(const std::string& dir) override {
    FaultyDataIo::SyncDirectory(dir);
    if (dir == ".") pending.clear();
  }
  void Sync(const platform::DataHandle& h) override {
    if (h.name == kJournalName) Check("flushed the journal");
    FaultyDataIo::Sync(h);
  }
  std::set<std::string> pending;  // renamed to or removed, not yet on disk
  std::vector<std::string> early;

 private:
  void Check(const std::string& what) {
    for (const std::string& name : pending) early.push_back(what + " before " + name + " was on disk");
  }
};

TEST_F(RerunTest, EveryRenameAndRemovalIsOnDiskBeforeTheJournalSaysItWasDone) {
  TempDir dir;
  CraftDirectory(dir);
  RenamesBeforeTheJournal io(files);
  ASSERT_TRUE(Run(io));
  EXPECT_EQ(io.early, std::vector<std::string>{});
  EXPECT_EQ(io.pending, std::set<std::string>{});
}

TEST_F(RerunTest, WhatARunThatDiedYesterdayLeftIsOnDiskBeforeItsJournalIsReplaced) {
  TempDir dir;
  CraftDirectory(dir);
  // Killed once the contracts are carried out, before they are removed.
  FaultyDataIo killed(files);
  killed.FailCall(FaultyDataIo::Call::kRemove, 1, FaultyDataIo::Fault::kIoError);
  ASSERT_FALSE(Run(killed));
  clock.SetDate(1990, 12, 25);
  RenamesBeforeTheJournal io(files);
  ASSERT_TRUE(Run(io));
  EXPECT_EQ(io.early, std::vector<std::string>{});
  EXPECT_FALSE(dir.Exists("JUMPLIST.RUN"));
}

TEST_F(RerunTest, ASecondRunOnTheSameDayRepeatsNothingAndANewDayStartsOver) {
  TempDir dir;
  CraftDirectory(dir);
  ASSERT_TRUE(Run(files));
  Files once = Snapshot(dir);
  ASSERT_TRUE(Run(files));
  EXPECT_EQ(Snapshot(dir), once);
  clock.SetDate(1990, 12, 25);
  ASSERT_TRUE(Run(files));
  // Big Boss's loan was counted down again and the reign went on a day.
  EXPECT_NE(dir.Read("SKULUSER"), once["SKULUSER"]);
  EXPECT_EQ(dir.Read("TOPSKUL"), crafted::Reign("Big Boss", 4) + crafted::Reign("Big Boss", 4));
  EXPECT_NE(dir.Read("SKULNEWS").find("Final edition for: 12-25-1990"), std::string::npos);
}

TEST_F(RerunTest, ARunThatDiedYesterdayIsFinishedBeforeTheNewDayBegins) {
  TempDir dir;
  CraftDirectory(dir);
  Files whole;
  {
    TempDir other;
    CraftDirectory(other);
    ASSERT_TRUE(Run(files));
    whole = Snapshot(other);
  }
  // Killed while carrying out the contracts: its plan is in the journal.
  FaultyDataIo io(files);
  io.FailCall(FaultyDataIo::Call::kRemove, 1, FaultyDataIo::Fault::kIoError);
  ASSERT_FALSE(Run(io));
  std::string robbed = dir.Read("SKULUSER");
  clock.SetDate(1990, 12, 25);
  ASSERT_TRUE(Run(files));
  EXPECT_FALSE(dir.Exists("JUMPLIST.RUN"));
  EXPECT_EQ(robbed, whole["SKULUSER"]);
}

}  // namespace
}  // namespace daily
