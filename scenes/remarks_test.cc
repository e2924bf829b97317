/*
 * Runs DrawRemark on real files in a temporary directory, with a scripted random number choosing
 * the record.
 */
#include "scenes/remarks.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/fakes.h"
#include "tests/temp_dir.h"

namespace scenes {
namespace {

// Pads with blanks to the record size, which also gives a short remark the pair of blanks that
// ends it.
std::string Record(const std::string& remark) {
  std::string r = remark;
  r.resize(75, ' ');
  return r;
}

TEST(DrawRemarkTest, ARecordUpToItsFirstPairOfBlanksInQuotes) {
  testing_support::TempDir dir;
  dir.Write("Anger", Record("Deal again, punk!") + Record("Watch it.  Or else.") + Record(std::string(75, 'x')));
  // The 7 stray bytes make no whole record, so this file counts as one.
  dir.Write("Happy", Record("Ha!") + "partial");
  dir.Write("Whine", "");
  struct Case {
    double trait;
    int draw;  // of 0 to the number of records
    int records;
    std::string remark;
  } cases[] = {
      {1, 1, 3, "\"Deal again, punk!\""},
      {1, 2, 3, "\"Watch it.\""},
      {1, 3, 3, "\"" + std::string(75, 'x') + "\""},
      {1, 0, 3, "\"" + std::string(75, 'x') + "\""},  // 0 draws the last
      {5, 0, 1, "\"Ha!\""},
      {5, 1, 1, "\"Ha!\""},
      {3, 0, 0, ""},  // an empty file
      {2, 0, 0, ""},  // a missing file
      {0, 0, 0, ""},  // a trait that names no file
      {6, 0, 0, ""},
  };
  for (const Case& c : cases) {
    // Aims at the middle of the wanted slot: draw 2 of 3 records gives 2.5 / 4 = 0.625, clear of
    // rounding at the edges.
    testing_support::ListRandom draws({(c.draw + 0.5) / (c.records + 1)});
    EXPECT_EQ(DrawRemark(platform::SystemDataIo(), draws, c.trait), c.remark) << c.trait << " " << c.draw;
  }
}

}  // namespace
}  // namespace scenes
