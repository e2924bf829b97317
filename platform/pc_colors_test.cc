/*
 * Compares AnsiSequence with sequences written out in full.
 */
#include "platform/pc_colors.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PcColorsTest, AnsiSequencesOfBrightAndDarkColours) {
  // The two blues, 9 and 1, share the digit 4 and differ in the "1;" or "0;" before it, as only 9
  // is above 7.
  const std::pair<int, const char*> cases[] = {
      {kBrightGreen, "\x1b[1;32m"}, {kBrightBlue, "\x1b[1;34m"}, {kBrightRed, "\x1b[1;31m"},
      {kYellow, "\x1b[1;33m"},      {kWhite, "\x1b[1;37m"},      {kBrightCyan, "\x1b[1;36m"},
      {kBrightMagenta, "\x1b[1;35m"}, {kDimBlue, "\x1b[0;34m"},  {kLightGrey, "\x1b[0;37m"},
      {kBlack, "\x1b[0;30m"},
  };
  for (const auto& [color, sequence] : cases) EXPECT_EQ(AnsiSequence(color), sequence) << color;
}

}  // namespace
}  // namespace platform
