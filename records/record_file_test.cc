#include "records/record_file.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/failure.h"
#include "tests/faulty_data_io.h"
#include "tests/release_later.h"
#include "tests/temp_dir.h"

namespace records {
namespace {

using testing_support::FaultyDataIo;
using testing_support::TempDir;

std::string Rec(char c) { return std::string(5, c); }

TEST(RecordFileTest, MissingFileIsCreatedEmpty) {
  TempDir dir;
  RecordFile file(platform::SystemDataIo(), "JUMPLIST", 5, false);
  EXPECT_EQ(file.Count(), 0);
  EXPECT_TRUE(dir.Exists("JUMPLIST"));
  EXPECT_EQ(dir.Read("JUMPLIST"), "");
}

TEST(RecordFileTest, CountIgnoresAPartialTailRecord) {
  TempDir dir;
  dir.Write("F", "aaaaabbbbbcc");
  RecordFile file(platform::SystemDataIo(), "F", 5, false);
  EXPECT_EQ(file.Count(), 2);
  EXPECT_EQ(file.Read(2), "bbbbb");
  EXPECT_THROW(file.Read(3), platform::Failure);
  EXPECT_THROW(file.Read(0), platform::Failure);
  EXPECT_EQ(file.ReadRun(1, 2), "aaaaabbbbb");
  EXPECT_EQ(file.ReadRun(2, 0), "");
  EXPECT_THROW(file.ReadRun(2, 2), platform::Failure);  // the partial record is no record
  EXPECT_THROW(file.ReadRun(0, 1), platform::Failure);
  // An append takes the place of the partial record, as record 3.
  EXPECT_EQ(file.Append(Rec('c')), 3);
  EXPECT_EQ(dir.Read("F"), "aaaaabbbbbccccc");
}

TEST(RecordFileTest, ReadWriteAppendByNumber) {
  for (bool network : {false, true}) {
    TempDir dir;
    RecordFile file(platform::SystemDataIo(), "F", 5, network);
    EXPECT_EQ(file.Append(Rec('a')), 1);
    EXPECT_EQ(file.Append(Rec('b')), 2);
    file.Write(1, Rec('z'));
    file.Write(3, Rec('c'));  // one past the end extends the file
    EXPECT_EQ(dir.Read("F"), "zzzzzbbbbbccccc");
    EXPECT_EQ(file.Read(2), "bbbbb");
    EXPECT_THROW(file.Write(5, Rec('x')), platform::Failure);
    EXPECT_THROW(file.Write(1, "four"), platform::Failure);
    EXPECT_THROW(file.Write(1, "toolong"), platform::Failure);
  }
}

TEST(RecordFileTest, UpdateChangesOnlyTheNamedBytes) {
  for (bool network : {false, true}) {
    TempDir dir;
    dir.Write("F", "abcdefghij");
    RecordFile file(platform::SystemDataIo(), "F", 5, network);
    file.Update(2, [](std::string& r) { r[1] = 'X'; });
    EXPECT_EQ(dir.Read("F"), "abcdefXhij");
    EXPECT_THROW(file.Update(3, [](std::string&) {}), platform::Failure);
  }
}

TEST(RecordFileTest, TwoOpensAppendToDifferentRecords) {
  TempDir dir;
  RecordFile first(platform::SystemDataIo(), "F", 5, true);
  RecordFile second(platform::SystemDataIo(), "F", 5, true);
  // Both count 0 players; each append still finds the true end.
  ASSERT_EQ(first.Count(), 0);
  ASSERT_EQ(second.Count(), 0);
  EXPECT_EQ(first.Append(Rec('a')), 1);
  EXPECT_EQ(second.Append(Rec('b')), 2);
  EXPECT_EQ(dir.Read("F"), "aaaaabbbbb");
}

TEST(RecordFileTest, AppendAfterTheFileWasRenamedAwayGoesToTheName) {
  TempDir dir;
  RecordFile contracts(platform::SystemDataIo(), "JUMPLIST", 5, false);
  contracts.Append(Rec('a'));
  platform::SystemDataIo().Rename("JUMPLIST", "JUMPLIST.RUN");  // the daily run takes the day's contracts
  EXPECT_EQ(contracts.Append(Rec('b')), 1);
  EXPECT_EQ(dir.Read("JUMPLIST.RUN"), "aaaaa");
  EXPECT_EQ(dir.Read("JUMPLIST"), "bbbbb");
}

TEST(RecordFileTest, UpdateRunRewritesTheRunInOneReadAndOneWrite) {
  TempDir dir;
  dir.Write("F", "aaaaabbbbbcccccddddd");
  FaultyDataIo io(platform::SystemDataIo());
  RecordFile file(io, "F", 5, false);
  file.UpdateRun(2, 2, [](std::string& run) {
    ASSERT_EQ(run, "bbbbbccccc");
    run[0] = 'X';
    run[9] = 'Y';
  });
  EXPECT_EQ(dir.Read("F"), "aaaaaXbbbbccccYddddd");
  EXPECT_EQ(io.Calls(FaultyDataIo::Call::kRead), 1);
  EXPECT_EQ(io.Calls(FaultyDataIo::Call::kWrite), 1);
  // A run past the end, or one changed to another length, writes nothing.
  EXPECT_THROW(file.UpdateRun(4, 2, [](std::string&) {}), platform::Failure);
  EXPECT_THROW(file.UpdateRun(0, 1, [](std::string&) {}), platform::Failure);
  EXPECT_THROW(file.UpdateRun(1, 1, [](std::string& run) { run += 'z'; }), platform::Failure);
  EXPECT_EQ(dir.Read("F"), "aaaaaXbbbbccccYddddd");
}

// A child process holds record 2 locked while the parent updates it, alone
// or in a run of records 1 to 3, with and without network mode (the daily
// run is another program even on a board of one node). The parent's change
// waits for the child to end; had the update not waited for the lock, it
// would have read the record before the child's change and written the old
// bytes back over it.
TEST(RecordFileTest, UpdateWaitsForAnotherProgramsLockOfTheRecordInEveryMode) {
  for (bool network : {false, true})
  for (bool in_run : {false, true}) {
    TempDir dir;
    dir.Write("F", "aaaaabbbbbccccc");
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      platform::DataIo& io = platform::SystemDataIo();
      platform::DataFile file(io, "F", platform::OpenMode::kReadWrite);
      char byte = 0;
      {
        platform::RangeLock lock(io, file.handle(), 5, 5);
        (void)!write(ready[1], "r", 1);
        (void)!read(go[0], &byte, 1);
        platform::WriteAll(io, file.handle(), "Y", 5);  // the other program's change
      }
      _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    // Let the child go on only after the parent is (about to be) waiting.
    pid_t releaser = testing_support::ReleaseLater(go[1]);
    ASSERT_GE(releaser, 0);
    RecordFile file(platform::SystemDataIo(), "F", 5, network);
    int status = 0;
    auto change = [&](std::string& r) {
      waitpid(child, &status, 0);
      r[in_run ? 9 : 4] = 'Z';
    };
    if (in_run) file.UpdateRun(1, 3, change);
    else file.Update(2, change);
    waitpid(releaser, &status, 0);
    EXPECT_EQ(dir.Read("F"), "aaaaaYbbbZccccc") << network << in_run;
    for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);
  }
}

TEST(RecordFileTest, FailedAppendLeavesNoPartialRecord) {
  for (auto fault : {FaultyDataIo::Fault::kIoError, FaultyDataIo::Fault::kNoSpace}) {
    TempDir dir;
    dir.Write("F", "aaaaa");
    FaultyDataIo io(platform::SystemDataIo());
    RecordFile file(io, "F", 5, false);
    // The first write gets half the record down; the second one fails.
    io.FailCall(FaultyDataIo::Call::kWrite, 1, FaultyDataIo::Fault::kShortWrite);
    io.FailCall(FaultyDataIo::Call::kWrite, 2, fault);
    EXPECT_THROW(file.Append(Rec('b')), platform::Failure);
    EXPECT_EQ(dir.Read("F"), "aaaaa");
    EXPECT_EQ(file.Append(Rec('c')), 2);
    EXPECT_EQ(dir.Read("F"), "aaaaaccccc");
  }
}

TEST(RecordFileTest, AShortWriteIsCompleted) {
  TempDir dir;
  FaultyDataIo io(platform::SystemDataIo());
  RecordFile file(io, "F", 5, true);
  io.FailCall(FaultyDataIo::Call::kWrite, 1, FaultyDataIo::Fault::kShortWrite);
  EXPECT_EQ(file.Append(Rec('a')), 1);
  EXPECT_EQ(dir.Read("F"), "aaaaa");
  EXPECT_EQ(io.Calls(FaultyDataIo::Call::kWrite), 2);
}

TEST(RecordFileTest, FailuresCarryTheirErrno) {
  TempDir dir;
  dir.Write("F", "aaaaabbbbb");
  FaultyDataIo io(platform::SystemDataIo());
  RecordFile file(io, "F", 5, false);
  io.FailCall(FaultyDataIo::Call::kRead, 1, FaultyDataIo::Fault::kIoError);
  try {
    file.Read(1);
    ADD_FAILURE() << "read did not fail";
  } catch (const platform::Failure& f) {
    EXPECT_EQ(f.number(), EIO);
  }
  io.FailCall(FaultyDataIo::Call::kWrite, 1, FaultyDataIo::Fault::kNoSpace);
  try {
    file.Write(2, Rec('x'));
    ADD_FAILURE() << "write did not fail";
  } catch (const platform::Failure& f) {
    EXPECT_EQ(f.number(), ENOSPC);
  }
  EXPECT_EQ(dir.Read("F"), "aaaaabbbbb");
}

}  // namespace
}  // namespace records
