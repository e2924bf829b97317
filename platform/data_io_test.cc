/*
 * Runs the real data-file calls against files in a temporary folder and checks both what the calls
 * return and what is then on disk. Relative names lead to that folder, so a TempDir comes first in
 * each test. Contents are read back through TempDir rather than through the calls being tested.
 * Two tests put a FaultyDataIo in front of the real files, which makes a chosen call fail and
 * counts the calls made.
 */
#include "platform/data_io.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/failure.h"
#include "tests/faulty_data_io.h"
#include "tests/temp_dir.h"

namespace platform {
namespace {

using testing_support::FaultyDataIo;
using testing_support::TempDir;

TEST(DataIoTest, ReadsWritesAndMeasuresAFile) {
  TempDir dir;
  DataIo& io = SystemDataIo();
  DataFile file(io, "F", OpenMode::kReadWrite);
  WriteAll(io, file.handle(), "hello", 0);
  // Writing at offset 0 replaces one byte and leaves the rest, so "hello" becomes "Jello" and the
  // length stays 5.
  WriteAll(io, file.handle(), "J", 0);
  EXPECT_EQ(file.Length(), 5);
  EXPECT_EQ(ReadUpTo(io, file.handle(), 3, 1), "ell");
  // Ten bytes are asked for at offset 3 of 5, so the read stops at the end of the file with two.
  EXPECT_EQ(ReadUpTo(io, file.handle(), 10, 3), "lo");
  EXPECT_EQ(ReadWhole(io, file.handle()), "Jello");
  io.Truncate(file.handle(), 2);
  EXPECT_EQ(dir.Read("F"), "Je");
  file.Close();
  EXPECT_FALSE(file.open());
}

TEST(DataIoTest, AMissingFileOpenedForReadingIsAnAnswer) {
  TempDir dir;
  // The constructor must not throw here: with kRead the caller learns of a missing file from
  // open().
  DataFile missing(SystemDataIo(), "NOPE", OpenMode::kRead);
  EXPECT_FALSE(missing.open());
  EXPECT_FALSE(dir.Exists("NOPE"));
  SystemDataIo().Remove("NOPE");  // not a failure either
  try {
    SystemDataIo().Rename("NOPE", "ALSO");
    ADD_FAILURE() << "rename of a missing file";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number(), ENOENT);
  }
}

TEST(DataIoTest, ADirectoryIsFlushedAndAMissingOneOrAFileIsAFailure) {
  TempDir dir;
  dir.Write("F", "f");
  DataIo& io = SystemDataIo();
  io.SyncDirectory(".");
  io.SyncDirectory(dir.path());
  // Each name fails for its own reason: NOPE does not exist, while F exists but is no directory.
  const struct {
    const char* name;
    int number;
  } kFailures[] = {{"NOPE", ENOENT}, {"F", ENOTDIR}};
  for (const auto& c : kFailures) {
    try {
      io.SyncDirectory(c.name);
      ADD_FAILURE() << "flushed " << c.name;
    } catch (const Failure& f) {
      EXPECT_EQ(f.number(), c.number) << c.name;
    }
  }
}

TEST(DataIoTest, AppendAndCreateModes) {
  TempDir dir;
  dir.Write("L", "one\r\n");
  DataIo& io = SystemDataIo();
  {
    // The inner block closes the log before its contents are checked and before the name is opened
    // again.
    DataFile log(io, "L", OpenMode::kAppend);
    EXPECT_EQ(io.AppendSome(log.handle(), "two\r\n"), 5u);
  }
  EXPECT_EQ(dir.Read("L"), "one\r\ntwo\r\n");
  { DataFile fresh(io, "L", OpenMode::kCreate); }
  EXPECT_EQ(dir.Read("L"), "");
}

TEST(DataIoTest, TheNthPlannedCallFails) {
  TempDir dir;
  FaultyDataIo io(SystemDataIo());
  DataFile file(io, "F", OpenMode::kReadWrite);
  // Each one-byte WriteAll makes one write call, so "a" and "b" are calls 1 and 2 and "c" is the
  // planned third.
  io.FailCall(FaultyDataIo::Call::kWrite, 3, FaultyDataIo::Fault::kIoError);
  WriteAll(io, file.handle(), "a", 0);
  WriteAll(io, file.handle(), "b", 1);
  try {
    WriteAll(io, file.handle(), "c", 2);
    ADD_FAILURE() << "third write did not fail";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number(), EIO);
    EXPECT_GE(f.location(), 2000);
    EXPECT_LE(f.location(), 2999);
  }
  WriteAll(io, file.handle(), "d", 2);  // only the planned call fails
  // The failed call left nothing behind, so "d" takes offset 2, where "c" would have gone. The
  // failed call is still counted, which makes four.
  EXPECT_EQ(dir.Read("F"), "abd");
  EXPECT_EQ(io.Calls(FaultyDataIo::Call::kWrite), 4);
}

TEST(DataIoTest, PlannedFaultsOfEachKind) {
  TempDir dir;
  dir.Write("F", "abcd");
  FaultyDataIo io(SystemDataIo());
  io.FailCall(FaultyDataIo::Call::kOpen, 1, FaultyDataIo::Fault::kNoSpace);
  // The plan is used up by this open, so the same open on the next line succeeds.
  EXPECT_THROW(DataFile(io, "F", OpenMode::kReadWrite), Failure);
  DataFile file(io, "F", OpenMode::kReadWrite);
  // Applied to a read, kShortWrite makes the call return fewer bytes than asked. ReadUpTo then
  // needs a second call for the rest, hence the count of 2.
  io.FailCall(FaultyDataIo::Call::kRead, 1, FaultyDataIo::Fault::kShortWrite);
  EXPECT_EQ(ReadUpTo(io, file.handle(), 4, 0), "abcd");  // a short read is read on
  EXPECT_EQ(io.Calls(FaultyDataIo::Call::kRead), 2);
  io.FailCall(FaultyDataIo::Call::kLength, 1, FaultyDataIo::Fault::kIoError);
  EXPECT_THROW(file.Length(), Failure);
  io.FailCall(FaultyDataIo::Call::kLock, 1, FaultyDataIo::Fault::kIoError);
  // The constructor throws, so no RangeLock exists and its destructor does not unlock a range that
  // was never locked.
  EXPECT_THROW(RangeLock(io, file.handle(), 0, 4), Failure);
  io.FailCall(FaultyDataIo::Call::kTruncate, 1, FaultyDataIo::Fault::kIoError);
  EXPECT_THROW(io.Truncate(file.handle(), 0), Failure);
  // The planned truncate failure comes before the real file is touched, so all four bytes remain.
  EXPECT_EQ(dir.Read("F"), "abcd");
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(DataIoTest, AFileOpenedForWritingIsNeverReachedThroughALink) {
  TempDir dir;
  dir.Write("target", "keep me");
  ASSERT_EQ(symlink("target", "LINK"), 0);
  const OpenMode writing[] = {OpenMode::kReadWrite, OpenMode::kAppend, OpenMode::kCreate, OpenMode::kCreateNew};
  for (OpenMode mode : writing) {
    try {
      DataFile file(SystemDataIo(), "LINK", mode);
      ADD_FAILURE() << "opened through a link";
    } catch (const Failure& f) {
      // A new file's name is taken, link or not.
      if (mode == OpenMode::kCreateNew) EXPECT_EQ(f.number(), EEXIST);
      else EXPECT_NE(std::string(f.what()).find("LINK: open: a symbolic link"), std::string::npos) << f.what();
    }
  }
  // This matters most for kCreate, which would have emptied the target had the link been followed.
  EXPECT_EQ(dir.Read("target"), "keep me");
}

TEST(DataIoTest, OnlyRegularFilesAreOpenedAndAFifoDoesNotHoldTheProgram) {
  TempDir dir;
  // Nothing opens the other end of this FIFO, so an open that waited for one would hang the test
  // instead of failing it.
  ASSERT_EQ(mkfifo("FIFO", 0600), 0);
  ASSERT_EQ(mkdir("DIR", 0700), 0);
  for (const char* name : {"FIFO", "DIR"}) {
    for (OpenMode mode : {OpenMode::kRead, OpenMode::kReadWrite, OpenMode::kAppend}) {
      try {
        DataFile file(SystemDataIo(), name, mode);
        ADD_FAILURE() << name << " opened";
      } catch (const Failure& f) {
        // Opening a directory for writing is already refused by the system's open, with a message
        // of its own. The wording is therefore checked for a directory only under kRead, where
        // that open succeeds and the file type has to be looked at.
        if (std::string(name) == "FIFO" || mode == OpenMode::kRead) {
          EXPECT_NE(std::string(f.what()).find("not a regular file"), std::string::npos) << f.what();
        }
      }
    }
  }
}

TEST(DataIoTest, CreateNewRefusesANameThatExists) {
  TempDir dir;
  dir.Write("F", "old");
  try {
    DataFile file(SystemDataIo(), "F", OpenMode::kCreateNew);
    ADD_FAILURE() << "created over an existing file";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number(), EEXIST);
  }
  // The refusal must also leave the existing contents alone.
  EXPECT_EQ(dir.Read("F"), "old");
}

}  // namespace
}  // namespace platform
