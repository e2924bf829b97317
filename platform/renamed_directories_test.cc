/*
 * Checks that renames and removals are gathered into one flush for each directory, that a failed
 * flush is tried again, and that a direct flush counts. The recorder below sits under
 * RenamedDirectories and shows which flushes really reached the inner DataIo.
 */
#include "platform/renamed_directories.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/failure.h"
#include "tests/faulty_data_io.h"
#include "tests/temp_dir.h"

namespace platform {
namespace {

using testing_support::FaultyDataIo;
using testing_support::TempDir;

// Notes the directories flushed, in order.
class DirectoryFlushes : public FaultyDataIo {
 public:
  DirectoryFlushes() : FaultyDataIo(SystemDataIo()) {}
  void SyncDirectory(const std::string& dir) override {
    // The base goes first: when it throws an injected fault, the directory is not noted, so the
    // list holds only flushes that succeeded.
    FaultyDataIo::SyncDirectory(dir);
    flushed.push_back(dir);
  }
  std::vector<std::string> flushed;
};

TEST(RenamedDirectoriesTest, TheDirectoryOfAPath) {
  const struct {
    const char* path;
    const char* dir;
  } kCases[] = {{"SKULUSER", "."}, {"box/NAME", "box"}, {"a/b/NAME", "a/b"}, {"/NAME", "/"}, {"./NAME", "."}};
  for (const auto& c : kCases) EXPECT_EQ(DirectoryOf(c.path), c.dir) << c.path;
}

TEST(RenamedDirectoriesTest, EachDirectoryARenameOrRemovalChangedIsFlushedOnce) {
  TempDir dir;
  ASSERT_EQ(mkdir("box", 0755), 0);
  dir.Write("A", "a");
  dir.Write("C", "c");
  dir.Write("box/N.tmp", "n");
  DirectoryFlushes inner;
  RenamedDirectories io(inner);
  {
    // Writes and flushes of files change no directory entry.
    DataFile file(io, "A", OpenMode::kReadWrite);
    WriteAll(io, file.handle(), "b", 0);
    io.Sync(file.handle());
  }
  EXPECT_FALSE(io.AnyChanged());
  io.Rename("A", "B");
  io.Rename("box/N.tmp", "box/N");
  io.Remove("C");
  EXPECT_TRUE(io.AnyChanged());
  io.FlushChanged();
  // Three changes touch two directories, "." twice and "box" once. The order is that of the sorted
  // set, not of the calls.
  EXPECT_EQ(inner.flushed, (std::vector<std::string>{".", "box"}));
  EXPECT_FALSE(io.AnyChanged());
  io.FlushChanged();
  // The second FlushChanged found the set empty and added nothing.
  EXPECT_EQ(inner.flushed.size(), 2u);
  EXPECT_EQ(dir.Read("B"), "b");
  EXPECT_EQ(dir.Read("box/N"), "n");
  EXPECT_FALSE(dir.Exists("C"));
}

TEST(RenamedDirectoriesTest, ADirectoryWhoseFlushFailedIsFlushedNextTime) {
  TempDir dir;
  dir.Write("A", "a");
  DirectoryFlushes inner;
  RenamedDirectories io(inner);
  io.Rename("A", "B");
  // The fault hits the first sync only, so the second FlushChanged below can succeed.
  inner.FailCall(FaultyDataIo::Call::kSync, 1, FaultyDataIo::Fault::kIoError);
  EXPECT_THROW(io.FlushChanged(), Failure);
  EXPECT_TRUE(io.AnyChanged());
  io.FlushChanged();
  // One entry, from the second attempt; the first threw before it was noted.
  EXPECT_EQ(inner.flushed, std::vector<std::string>{"."});
  EXPECT_FALSE(io.AnyChanged());
}

TEST(RenamedDirectoriesTest, ADirectoryFlushedOnItsOwnIsNotFlushedAgain) {
  TempDir dir;
  dir.Write("A", "a");
  DirectoryFlushes inner;
  RenamedDirectories io(inner);
  io.Rename("A", "B");
  // This takes "." out of the set, which leaves the FlushChanged after it nothing to do.
  io.SyncDirectory(".");
  io.FlushChanged();
  EXPECT_EQ(inner.flushed, std::vector<std::string>{"."});
}

}  // namespace
}  // namespace platform
