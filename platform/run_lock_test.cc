/*
 * Two RunLocks in one process can shut each other out because open-file-description locks belong
 * to the open file, not to the process.
 */
#include "platform/run_lock.h"

#include <gtest/gtest.h>

#include "tests/temp_dir.h"

namespace platform {
namespace {

TEST(RunLockTest, OneHolderAtATimeAndFreeOnceItEnds) {
  testing_support::TempDir dir;
  auto first = std::make_unique<RunLock>();
  EXPECT_TRUE(first->TryHold());
  RunLock second;
  EXPECT_FALSE(second.TryHold());
  first.reset();
  EXPECT_TRUE(second.TryHold());
  EXPECT_TRUE(dir.Exists(RunLock::kFileName));
}

}  // namespace
}  // namespace platform
