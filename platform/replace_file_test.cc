/*
 * Runs the replacement and the sweep on real files in a temporary directory, with faults injected
 * into single calls. The tests look at what the directory holds afterwards as well as at the
 * contents, since a leftover copy is a failure too.
 */
#include "platform/replace_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "tests/faulty_data_io.h"
#include "tests/temp_dir.h"

namespace platform {
namespace {

using testing_support::FaultyDataIo;
using testing_support::TempDir;

// A process id that no process has now: a child's, once it is reaped.
pid_t DeadProcess() {
  // The child leaves through _exit, so it runs none of the exit handlers it inherited. Until
  // waitpid reaps it, its number still counts as a process and kill would find it.
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST(ReplaceFileTest, TheCopiesOfProgramsThatAreGoneAreRemovedAndNoOthers) {
  TempDir dir;
  std::string dead = "TENMOST." + std::to_string(DeadProcess()) + "-3.tmp";
  std::string ours = "TENMOST." + std::to_string(getpid()) + "-0.tmp";
  // The parent is a process other than this one that is sure to be running.
  std::string living = "SKULNEWS." + std::to_string(getppid()) + "-7.tmp";
  // Names of other makings, some with a dead process's number in them.
  std::string pid = std::to_string(DeadProcess());
  // Each name breaks one rule of the parser: no dash, a count that is not a number, an empty stem,
  // no dot before the process number, an empty count, and another ending.
  const std::set<std::string> others = {"NOTES.tmp", "A.1-x.tmp", "." + pid + "-1.tmp", "A" + pid + "-1.tmp",
                                        "A." + pid + "-.tmp", "A." + pid + "-1.tmpx"};
  for (const std::string& name : others) dir.Write(name, "left");
  for (const std::string& name : {dead, ours, living}) dir.Write(name, "left");
  EXPECT_EQ(RemoveDeadTemporaries(SystemDataIo(), "."), std::vector<std::string>{dead});
  std::set<std::string> kept = others;
  kept.insert({ours, living});
  EXPECT_EQ(dir.Files(), kept);
  EXPECT_TRUE(RemoveDeadTemporaries(SystemDataIo(), ".").empty());
}

TEST(ReplaceFileTest, ReplacesWholeOrLeavesTheOldFileAndNoCopy) {
  TempDir dir;
  dir.Write("LIST", "old list");
  ReplaceFile(SystemDataIo(), "LIST", "new list");
  EXPECT_EQ(dir.Read("LIST"), "new list");
  EXPECT_EQ(dir.Files(), std::set<std::string>{"LIST"});
  const FaultyDataIo::Call calls[] = {FaultyDataIo::Call::kOpen, FaultyDataIo::Call::kWrite,
                                      FaultyDataIo::Call::kSync, FaultyDataIo::Call::kRename};
  // A failed open leaves nothing to remove; after the three later failures the destructor has to
  // take the copy away.
  for (FaultyDataIo::Call call : calls) {
    FaultyDataIo io(SystemDataIo());
    io.FailCall(call, 1, FaultyDataIo::Fault::kNoSpace);
    EXPECT_THROW(ReplaceFile(io, "LIST", "a longer list that does not fit"), Failure);
    EXPECT_EQ(dir.Read("LIST"), "new list");
    EXPECT_EQ(dir.Files(), std::set<std::string>{"LIST"});
  }
}

TEST(ReplaceFileTest, ACopyKeptUnflushedIsRenamedIntoPlaceWithoutAFlush) {
  TempDir dir;
  dir.Write("LIST", "old list");
  FaultyDataIo io(SystemDataIo());
  {
    TemporaryFile copy(io, "LIST");
    WriteAll(io, copy.handle(), "new list", 0);
    copy.KeepUnflushed("LIST");
  }
  EXPECT_EQ(io.Calls(FaultyDataIo::Call::kSync), 0);
  EXPECT_EQ(dir.Read("LIST"), "new list");
  EXPECT_EQ(dir.Files(), std::set<std::string>{"LIST"});
  {
    TemporaryFile copy(io, "LIST");
    copy.Keep("LIST");
  }
  // The count runs on from the block above, which added none, so the one sync is Keep's.
  EXPECT_EQ(io.Calls(FaultyDataIo::Call::kSync), 1);
  // Nothing was written to the second copy, so an empty file replaced the list.
  EXPECT_EQ(dir.Read("LIST"), "");
}

TEST(ReplaceFileTest, TheCopyNeverTakesAPlantedNameAndALinkIsReplacedNotFollowed) {
  TempDir dir;
  dir.Write("elsewhere", "not ours");
  // Whatever copy names a planted link could guess.
  for (int n = 0; n < 20; ++n)
    ASSERT_EQ(symlink("elsewhere", ("LIST." + std::to_string(getpid()) + "-" + std::to_string(n) + ".tmp").c_str()), 0);
  ASSERT_EQ(symlink("elsewhere", "LIST"), 0);
  // Exclusive creation fails with EEXIST on a planted link instead of following it, and each new
  // try draws the next number until one is free.
  ReplaceFile(SystemDataIo(), "LIST", "the list");
  EXPECT_EQ(dir.Read("elsewhere"), "not ours");
  EXPECT_EQ(dir.Read("LIST"), "the list");
  // Twenty planted links, "elsewhere" and LIST; the temporary file is gone.
  EXPECT_EQ(dir.Files().size(), 22u);
}

}  // namespace
}  // namespace platform
