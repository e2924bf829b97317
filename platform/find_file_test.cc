/*
 * Checks the lookup in a temporary folder, including names it must return unchanged.
 */
#include "platform/find_file.h"

#include <gtest/gtest.h>

#include "tests/temp_dir.h"

namespace platform {
namespace {

TEST(FindDoorFileTest, PrefersTheExactNameThenAnyCase) {
  testing_support::TempDir dir;
  dir.Write("CASINO.TXT", "upper");
  dir.Write("SKULBRAG", "exact");
  // With both spellings present, the exact one must win, whichever the folder lists first.
  dir.Write("skulbrag", "lower");
  EXPECT_EQ(FindDoorFile("Casino.TXT"), "CASINO.TXT");
  EXPECT_EQ(FindDoorFile("SKULBRAG"), "SKULBRAG");
  EXPECT_EQ(FindDoorFile("Mall.TXT"), "Mall.TXT");
  EXPECT_EQ(FindDoorFile("../CASINO.TXT"), "../CASINO.TXT");
}

}  // namespace
}  // namespace platform
