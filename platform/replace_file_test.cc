#include "platform/replace_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/failure.h"
#include "tests/faulty_data_io.h"
#include "tests/temp_dir.h"

namespace platform {
namespace {

using testing_support::FaultyDataIo;
using testing_support::TempDir;

TEST(ReplaceFileTest, ReplacesWholeOrLeavesTheOldFileAndNoCopy) {
  TempDir dir;
  dir.Write("LIST", "old list");
  ReplaceFile(SystemDataIo(), "LIST", "new list");
  EXPECT_EQ(dir.Read("LIST"), "new list");
  EXPECT_EQ(dir.Files(), std::set<std::string>{"LIST"});
  const FaultyDataIo::Call calls[] = {FaultyDataIo::Call::kOpen, FaultyDataIo::Call::kWrite,
                                      FaultyDataIo::Call::kSync, FaultyDataIo::Call::kRename};
  for (FaultyDataIo::Call call : calls) {
    FaultyDataIo io(SystemDataIo());
    io.FailCall(call, 1, FaultyDataIo::Fault::kNoSpace);
    EXPECT_THROW(ReplaceFile(io, "LIST", "a longer list that does not fit"), Failure);
    EXPECT_EQ(dir.Read("LIST"), "new list");
    EXPECT_EQ(dir.Files(), std::set<std::string>{"LIST"});
  }
}

TEST(ReplaceFileTest, TheCopyNeverTakesAPlantedNameAndALinkIsReplacedNotFollowed) {
  TempDir dir;
  dir.Write("elsewhere", "not ours");
  // Whatever copy names a planted link could guess.
  for (int n = 0; n < 20; ++n)
    ASSERT_EQ(symlink("elsewhere", ("LIST." + std::to_string(getpid()) + "-" + std::to_string(n) + ".tmp").c_str()), 0);
  ASSERT_EQ(symlink("elsewhere", "LIST"), 0);
  ReplaceFile(SystemDataIo(), "LIST", "the list");
  EXPECT_EQ(dir.Read("elsewhere"), "not ours");
  EXPECT_EQ(dir.Read("LIST"), "the list");
  EXPECT_EQ(dir.Files().size(), 22u);
}

}  // namespace
}  // namespace platform
