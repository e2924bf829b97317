/*
 * Checks the register of trap sites on a copy sorted by first number, where comparing neighbours
 * is enough to find an overlap.
 */
#include "platform/trap_sites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace platform {
namespace {

TEST(TrapSitesTest, TheRangesAreDisjointAndEachIsInOrder) {
  std::vector<TrapRange> ranges(std::begin(kTrapRanges), std::end(kTrapRanges));
  std::sort(ranges.begin(), ranges.end(), [](const TrapRange& a, const TrapRange& b) { return a.first < b.first; });
  for (size_t i = 0; i < ranges.size(); ++i) {
    EXPECT_LE(ranges[i].first, ranges[i].last) << ranges[i].folder;
    if (i > 0) {
      // Both ends belong to a range, so 2098 before 2099 passes and a shared number fails.
      EXPECT_LT(ranges[i - 1].last, ranges[i].first) << ranges[i - 1].folder << " " << ranges[i].folder;
    }
  }
}

}  // namespace
}  // namespace platform
