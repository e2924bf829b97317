/*
 * Runs the daily maintenance in-process on crafted files in a temporary directory and compares the
 * console text and the files it leaves. Most tests go through the fixture's Run, which turns a
 * platform::Failure into a flag and still returns the text shown so far. The tests of the log cut
 * build their own DailyRun instead, one to record the order of file calls and one to commit a plan
 * directly.
 */
#include "daily/daily_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "daily/task_commit.h"
#include "platform/data_io.h"
#include "platform/failure.h"
#include "tests/crafted_files.h"
#include "tests/fakes.h"
#include "tests/faulty_data_io.h"
#include "tests/temp_dir.h"

namespace daily {
namespace {

namespace crafted = testing_support::crafted;

using crafted::Player;
using testing_support::FakeClock;
using testing_support::ListRandom;
using testing_support::TempDir;

// The indents are the 19 and 25 spaces ShowTitle writes. Without colour, clearing the screen adds
// nothing to the text, so plain runs can be compared whole.
const std::string kTitle =
    "                   Skulkton Door Daily Event Program  2.0\n"
    "                         From Marrowick Software\n"
    "\n";

// Each test gets a fresh fixture, so `failed` starts out false; Run sets it but does not reset it
// for a second call.
class DailyRunTest : public ::testing::Test {
 protected:
  DailyRunTest() { clock.SetDate(1990, 12, 24); }
  // Runs the whole program in-process; gives what the console showed.
  std::string Run(const std::string& bulletin, bool colour = false) {
    // The console and the run live in an inner block that ends before the text is read, so
    // whatever they write on destruction is part of the result.
    std::ostringstream out;
    {
      RunConsole console(out, colour);
      DailyRun run(platform::SystemDataIo(), clock, random);
      try {
        // Only platform::Failure is caught. Another exception, such as the std::logic_error for
        // plans that do not go together, escapes and fails the test.
        RunDailyMaintenance(bulletin, run, console);
      } catch (const platform::Failure&) {
        failed = true;
      }
    }
    return out.str();
  }
  TempDir dir;
  FakeClock clock;
  // With a draw of 0.0 mercenary 1 steals 0, the amount the story test expects in the newspaper.
  ListRandom random{{0.0}};
  bool failed = false;
};

TEST_F(DailyRunTest, QuietDayMakesSureThereIsNews) {
  EXPECT_EQ(Run("SKULBLT"), kTitle +
                                "Task #1 (re-possession): Done!\n"
                                "Task #2 (theft  bribes): Done!\n"
                                "Task #3 (maintain file): Done!\n"
                                "Task #4 (hi score list): Done!\n"
                                "\n"
                                "Making sure there's news tomorrow ... Ok!\n"
                                "\n"
                                "All four tasks successfully completed!\n");
  EXPECT_FALSE(failed);
  // With no player file and no contracts the tasks print no story, so EnsureNews has to supply the
  // canned one. Only the end is compared, as the masthead comes before it.
  EXPECT_TRUE(dir.Read("SKULNEWS").ends_with(
      "\r\n\r\nNo news is good news, especially around this town!\r\n"));
}

TEST_F(DailyRunTest, ColourOnlyWhenAsked) {
  std::string shown = Run("SKULBLT", true);
  EXPECT_TRUE(shown.starts_with("\x1b[2J\x1b[H\x1b[0;1;36m                   Skulkton Door Daily Event Program  2.0\n"
                                "\x1b[0;1;33m                         From Marrowick Software\n\n"));
  // "Done!" is red like "Failed!" because RunDailyMaintenance sets the colour before the task
  // starts, when the outcome is not yet known.
  EXPECT_NE(shown.find("\x1b[0;1;37mTask #2 (theft  bribes): \x1b[0;1;31mDone!\n"), std::string::npos);
  EXPECT_NE(shown.find("\x1b[0;1;32mMaking sure there's news tomorrow ... \x1b[0;1;36mOk!\n"), std::string::npos);
  EXPECT_TRUE(shown.ends_with("\x1b[0;1;34mAll four tasks successfully completed!\n\x1b[0m"));
}

TEST_F(DailyRunTest, StoriesOfTheDayInTheOrderTheyHappened) {
  Player a;
  a.first = "Ann";
  a.owed = 10;
  a.days = '1';
  a.car = '1';
  Player b = a;
  b.first = "Bob";
  b.days = '1';
  dir.Write("SKULUSER", crafted::Bytes({a, b}));
  // Players count from 1 in file order: Ann, the victim, is 1 and Bob, the hirer, is 2. The theft
  // is task 2, so its story must follow both repossessions of task 1, although that task's plan is
  // held and carried out later.
  dir.Write("JUMPLIST", crafted::Contract(1, 2, '1'));
  std::string shown = Run("SKULBLT");
  // The tasks have already started the newspaper, so EnsureNews returns without printing its line.
  EXPECT_EQ(shown.find("Making sure"), std::string::npos);
  EXPECT_EQ(dir.Read("SKULNEWS"), crafted::Text({
                                      "",
                                      "           T H E    D A I L E Y    C R I M E    S C E N E    P O S T",
                                      std::string(79, '-'),
                                      "Final edition for: 12-24-1990           $1.00 (you'll probably steal it anyway)",
                                      std::string(79, '-'),
                                      "",
                                      "The Boss' boys were seen re-possessing Ann Doe's car!",
                                      "The Boss' boys were seen re-possessing Bob Doe's car!",
                                      "A guild member, hired by Bob Doe, stole $ 0 from Ann Doe!",
                                  }));
}

TEST_F(DailyRunTest, NotesFollowTheirTasksLine) {
  dir.Write("SKULUSER", crafted::Bytes({Player{}}));
  // The file holds one player, so victim 4 does not exist. The contract is skipped with a note and
  // makes no story, which is why the "Making sure" line still appears below.
  dir.Write("JUMPLIST", crafted::Contract(4, 1, '1'));
  std::string shown = Run("");
  EXPECT_NE(shown.find("Task #2 (theft  bribes): Done!\n"
                       "  Contract 1 skipped: victim 4 is not in the player file.\n"
                       "Task #3"),
            std::string::npos);
  EXPECT_NE(shown.find("Task #4 (hi score list): Done!\n"
                       "  No bulletin name was given, so no bulletins were written.\n"
                       "\n"
                       "Making sure"),
            std::string::npos);
  EXPECT_FALSE(failed);
}

// Notes the calls that touch the event log, its lock and its copy.
class LogCallRecorder : public testing_support::FaultyDataIo {
 public:
  LogCallRecorder() : FaultyDataIo(platform::SystemDataIo()) {}
  // The overrides note a call before passing it on, so the list keeps the order in which calls
  // were made. Reads, writes and closes are not noted.
  platform::DataHandle Open(const std::string& name, platform::OpenMode mode) override {
    if (Watched(name)) calls.push_back("open " + Plain(name));
    return FaultyDataIo::Open(name, mode);
  }
  void Lock(const platform::DataHandle& h, off_t start, off_t length) override {
    if (Watched(h.name)) calls.push_back("lock " + h.name);
    FaultyDataIo::Lock(h, start, length);
  }
  void Unlock(const platform::DataHandle& h, off_t start, off_t length) override {
    if (Watched(h.name)) calls.push_back("unlock " + h.name);
    FaultyDataIo::Unlock(h, start, length);
  }
  void Sync(const platform::DataHandle& h) override {
    if (Watched(h.name)) calls.push_back("sync " + Plain(h.name));
    FaultyDataIo::Sync(h);
  }
  void Rename(const std::string& from, const std::string& to) override {
    if (Watched(from)) calls.push_back("rename " + Plain(from) + " " + to);
    FaultyDataIo::Rename(from, to);
  }
  std::vector<std::string> calls;

 private:
  // The copy's name without what makes it unique.
  static std::string Plain(const std::string& name) {
    // The copy's name differs from run to run; cutting it to a fixed form lets the test compare
    // the calls exactly.
    return name.starts_with("SKUL____.QQQ.") && name.ends_with(".tmp") ? "SKUL____.QQQ.tmp" : name;
  }
  static bool Watched(const std::string& name) {
    return name == "SKULKTON.LOG" || name == "SKULKTON.LCK" || name.starts_with("SKUL____.QQQ");
  }
};

TEST_F(DailyRunTest, TheLogIsCutUnderTheDoorsLogLock) {
  std::string log;
  for (int n = 1; n <= 501; ++n) log += "line " + std::to_string(n) + "\r\n";
  dir.Write("SKULKTON.LOG", log);
  LogCallRecorder io;
  std::ostringstream out;
  RunConsole console(out, false);
  DailyRun run(io, clock, random);
  RunDailyMaintenance("SKULBLT", run, console);
  // The lock is on a file of its own, since the rename puts a new file in the log's place. It is
  // taken before the log is opened and released after the rename, so an entry added under that
  // lock cannot fall between copy and replacement. The copy is synced before it takes the log's
  // name.
  EXPECT_EQ(io.calls, (std::vector<std::string>{"open SKULKTON.LCK", "lock SKULKTON.LCK", "open SKULKTON.LOG",
                                                "open SKUL____.QQQ.tmp", "sync SKUL____.QQQ.tmp",
                                                "rename SKUL____.QQQ.tmp SKULKTON.LOG", "unlock SKULKTON.LCK"}));
  EXPECT_EQ(dir.Read("SKULKTON.LOG"), log.substr(log.find("line 2\r\n")));
}

TEST_F(DailyRunTest, AHeldCutOfTheLogIsNotCarriedOutWithAPlanThatAppendsToIt) {
  std::string log;
  for (int n = 1; n <= 501; ++n) log += "line " + std::to_string(n) + "\r\n";
  dir.Write("SKULKTON.LOG", log);
  DailyRun run(platform::SystemDataIo(), clock, random);
  // This holds the same plan as LogTrimTask, without running the other tasks.
  PlanAndHold(run, kLogTrimTask, [](TaskPlan& plan, const PlanStream&) { plan.cut_log = true; });
  TaskPlan appending;
  appending.log_entries = "an entry\r\n";
  // A cut and an append to the log may not share one commit. The refusal has to come before either
  // is carried out, so the log must still have all 501 lines.
  EXPECT_THROW(CommitWithHeld(run, kTopListTask, appending), std::logic_error);
  EXPECT_EQ(dir.Read("SKULKTON.LOG"), log);
}

TEST_F(DailyRunTest, AFileThatCannotBeOpenedEndsTheRunAfterItsLine) {
  // A directory in the player file's place makes the open fail whatever the user's permissions
  // are.
  ASSERT_EQ(mkdir("SKULUSER", 0755), 0);
  EXPECT_EQ(Run("SKULBLT"), kTitle + "Task #1 (re-possession): Failed!\n");
  EXPECT_TRUE(failed);
  // The failure leaves RunDailyMaintenance during task 1, long before EnsureNews could write a
  // newspaper.
  EXPECT_FALSE(dir.Exists("SKULNEWS"));
}

}  // namespace
}  // namespace daily
