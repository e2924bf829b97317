// A daily run killed at any of its file operations and run again ends the
// day as one uninterrupted run does.
#include <gtest/gtest.h>

#include <map>
#include <iostream>
#include <sstream>

#include "tests/crafted_files.h"
#include "daily/daily_run.h"
#include "platform/data_io.h"
#include "platform/failure.h"
#include "tests/fakes.h"
#include "tests/faulty_data_io.h"
#include "tests/temp_dir.h"

namespace daily {
namespace {

namespace crafted = testing_support::crafted;
using crafted::Player;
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
};

// A day with a bit of everything: loans counted down and repossessed (one
// house freed), contracts (two on one victim, one that cannot be honoured),
// a log to cut, a reign to count, yesterday's paper.
void CraftDirectory(const TempDir& dir) {
  Player john;
  john.car = '3';
  john.owed = 2000;
  john.days = '1';
  Player mary;
  mary.first = "Mary Ann";
  mary.last = "Smith";
  mary.house = '2';
  mary.owed = 100;
  mary.days = '1';
  Player boss;
  boss.first = "Big";
  boss.last = "Boss";
  boss.house = boss.car = boss.business = boss.furniture = '5';
  boss.owed = 50;
  boss.days = '3';
  boss.cash = 1000000;
  Player jane;
  jane.first = "Jane";
  jane.last = "Roe";
  jane.cash = 30000;
  dir.Write("SKULUSER", crafted::Bytes({john, mary, boss, jane}));
  dir.Write("HOUSES", crafted::House("Shack", 3) + crafted::House("Smith Villa", 2, {"wet paint"}));
  dir.Write("JUMPLIST", crafted::Contract(4, 1, '2') + crafted::Contract(3, 4, '5') + crafted::Contract(9, 1, '1') +
                            crafted::Contract(4, 3, '1'));
  std::vector<std::string> log;
  for (int n = 1; n <= 520; ++n) log.push_back("line " + std::to_string(n));
  dir.Write("SKULKTON.LOG", crafted::Text(log));
  dir.Write("TOPSKUL", crafted::Reign("Old Timer", 2) + crafted::Reign("Big Boss", 2));
  dir.Write("SKULPERM", "Welcome to the city.\r\n");
  dir.Write("SKULNEWS", "yesterday\r\n");
}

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
  FakeClock clock;
  UnflushedIo files;
};

TEST_F(RerunTest, KilledAtEachFileOperationAndRunAgainEndsAsOneRun) {
  Files whole;
  int operations;
  std::vector<int> writes;
  {
    TempDir dir;
    CraftDirectory(dir);
    WriteNoter counting(files);
    ASSERT_TRUE(Run(counting));
    operations = counting.AllCalls();
    writes = counting.writes;
    whole = Snapshot(dir);
  }
  ASSERT_GT(operations, 50);
  ASSERT_GT(writes.size(), 10u);
  // Every operation failing before it is done; every write cut off half way.
  std::vector<std::pair<int, FaultyDataIo::Fault>> kills;
  for (int n = 1; n <= operations; ++n) kills.push_back({n, FaultyDataIo::Fault::kIoError});
  for (int n : writes) kills.push_back({n, FaultyDataIo::Fault::kTornWrite});
  int failed_runs = 0;
  for (auto [n, fault] : kills) {
    TempDir dir;
    CraftDirectory(dir);
    FaultyDataIo io(files);
    io.FailAnyCall(n, fault);
    if (!Run(io)) ++failed_runs;
    ASSERT_TRUE(Run(files)) << "operation " << n;
    ASSERT_EQ(Snapshot(dir), whole) << "killed at operation " << n << " of " << operations;
  }
  // Every failure ends the run: none is taken for success.
  EXPECT_EQ(failed_runs, static_cast<int>(kills.size()));
  std::cout << "[ figures  ] " << operations << " file operations (" << writes.size() << " writes), " << kills.size()
            << " runs killed and run again\n";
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
