// The real skultool on a temporary door directory.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/run_lock.h"
#include "records/player_record.h"
#include "tests/paths.h"
#include "tests/run_program.h"
#include "tests/temp_dir.h"

namespace admin {
namespace {

using testing_support::RunProgram;
using testing_support::TempDir;

// Starts the built program with these arguments and waits for its status and both outputs.
testing_support::ProgramResult Skultool(const std::vector<std::string>& args) {
  return RunProgram(testing_support::BuildDir() + "/skultool", args);
}

// One encoded record, which is a whole player file with a single player. Fields not named here
// keep their defaults, and each call gives the same bytes, so the tests can compare the file on
// disk with a fresh call.
std::string OnePlayer() {
  return records::EncodePlayer({.FirstName = "JOHN", .LastName = "Smith", .StopCard = 5, .Trait = 1, .MaxLoan = 500,
                                .LastDateOn = "12-19-2026"});
}

// A daily run in progress: a child holding the run's lock until told.
class DailyRunHolding {
 public:
  // Two pipes keep the processes in step: the child reports on held_ that it has the lock and
  // waits on done_ for leave to end. It is a separate process because the daily run is one too.
  DailyRunHolding() {
    EXPECT_EQ(pipe(held_), 0);
    EXPECT_EQ(pipe(done_), 0);
    child_ = fork();
    if (child_ == 0) {
      platform::RunLock lock;
      lock.Hold();
      (void)!write(held_[1], "h", 1);
      char c;
      (void)!read(done_[0], &c, 1);
      // Leaves without running the destructors and exit handlers copied from the parent, so the
      // test framework does not finish a second time in the child.
      _exit(0);
    }
    char c;
    // Blocks until the child has the lock; without this wait the first command could start before
    // the lock is taken.
    EXPECT_EQ(read(held_[0], &c, 1), 1);
  }
  ~DailyRunHolding() {
    (void)!write(done_[1], "d", 1);
    // Waits for the child's end, so that a command run after this object is gone does not meet a
    // lock still being held.
    waitpid(child_, nullptr, 0);
    for (int fd : {held_[0], held_[1], done_[0], done_[1]}) close(fd);
  }

 private:
  int held_[2], done_[2];
  pid_t child_;
};

TEST(SkultoolBinaryTest, ChangesNothingWhileTheDailyRunRuns) {
  TempDir dir;
  dir.Write("SKULKTON.CFG", "");
  dir.Write("SKULUSER", OnePlayer());
  {
    // The inner block sets how long the lock is held: commands inside it meet a running daily run,
    // those after it do not.
    DailyRunHolding daily;
    // Each of the three commands would write something. Only the first list spells out its type;
    // the others are converted to it.
    for (const std::vector<std::string>& change :
         {std::vector<std::string>{"set", "1", "Cash", "9"}, {"new-game", "--yes"}, {"check", "--repair"}}) {
      auto refused = Skultool(change);
      EXPECT_EQ(refused.status, 1) << change[0];
      EXPECT_EQ(refused.err, "skultool: the daily run is running; nothing was changed. Try again when it has ended.\n");
    }
    // Listing only reads, so it must work while the lock is held.
    auto listed = Skultool({"list"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_NE(listed.out.find("JOHN Smith"), std::string::npos);
  }
  // Compares every byte, so even a change that keeps the length would show.
  EXPECT_EQ(dir.Read("SKULUSER"), OnePlayer());
  // The very command refused above now succeeds and changes the file, which shows that the lock
  // was what stopped it and not the arguments.
  EXPECT_EQ(Skultool({"set", "1", "Cash", "9"}).status, 0);
  EXPECT_NE(dir.Read("SKULUSER"), OnePlayer());
}

TEST(SkultoolBinaryTest, HelpVersionAndUnknownCommands) {
  TempDir dir;
  dir.Write("SKULKTON.CFG", "");
  auto version = Skultool({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "skultool (Skulkton Door) 2.0\n");
  auto help = Skultool({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("usage: skultool list\n")) << help.out;
  // Usage goes to the error output with status 2 when the command is unknown, but to the normal
  // output with status 0 when help was asked for.
  auto unknown = Skultool({"delete", "1"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_TRUE(unknown.err.starts_with("usage: skultool list\n"));
  // None of the three calls may create the player file as a side effect.
  EXPECT_FALSE(dir.Exists("SKULUSER"));
}

TEST(SkultoolBinaryTest, NewGameKeepsThePermanentTextAndTheSettings) {
  TempDir dir;
  const char* state[] = {"SKULUSER", "HOUSES", "JUMPLIST", "TOPSKUL", "SKULKTON.LOG"};
  // One byte will do as content, since new-game removes these files by name.
  for (const char* name : state) dir.Write(name, "x");
  dir.Write("SKULPERM", "Welcome.\r\n");
  dir.Write("SKULKTON.CFG", "BoardName = Mine\n");
  dir.Write("Casino.TXT", "casino\r\n");

  // Without --yes the command must end with status 2 and leave the player file in place.
  auto asked = Skultool({"new-game"});
  EXPECT_EQ(asked.status, 2);
  EXPECT_TRUE(dir.Exists("SKULUSER"));

  auto done = Skultool({"new-game", "--yes"});
  EXPECT_EQ(done.status, 0) << done.err;
  for (const char* name : state) EXPECT_FALSE(dir.Exists(name)) << name;
  // The permanent text, the settings and the casino text belong to the board and not to one game,
  // so they have to come through unchanged.
  EXPECT_EQ(dir.Read("SKULPERM"), "Welcome.\r\n");
  EXPECT_EQ(dir.Read("SKULKTON.CFG"), "BoardName = Mine\n");
  EXPECT_EQ(dir.Read("Casino.TXT"), "casino\r\n");
  EXPECT_NE(done.out.find("Run the daily program"), std::string::npos);
  EXPECT_NE(done.out.find("removed HOUSES\n"), std::string::npos) << done.out;

  // A second new game finds nothing to remove and says so.
  auto again = Skultool({"new-game", "--yes"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out.find("removed"), std::string::npos) << again.out;
  EXPECT_NE(again.out.find("no HOUSES (nothing to remove)\n"), std::string::npos) << again.out;
}

}  // namespace
}  // namespace admin
