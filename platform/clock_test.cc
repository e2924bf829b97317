/*
 * Checks the time and date texts, including values no real clock or calendar gives.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ClockTextTest, PadsWithZerosAsPrintfWould) {
  const struct {
    TimeOfDay time;
    std::string text;
  } kTimes[] = {
      {{0, 0, 0}, "00:00:00"}, {{9, 5, 7}, "09:05:07"}, {{23, 59, 59}, "23:59:59"}, {{123, -4, 60}, "123:-4:60"},
  };
  for (const auto& c : kTimes) EXPECT_EQ(TimeText(c.time), c.text);
  const struct {
    Date date;
    std::string text;
  } kDates[] = {
      {{1990, 1, 1}, "01-01-1990"}, {{2026, 12, 20}, "12-20-2026"}, {{7, 10, 31}, "10-31-0007"},
      {{-7, 0, 0}, "00-00--007"},   {{12345, 2, 3}, "02-03-12345"},
  };
  // The sign takes one place of the width, so year -7 at width 4 reads -007; the longer 12345 is
  // not cut.
  for (const auto& c : kDates) EXPECT_EQ(DateText(c.date), c.text);
}

}  // namespace
}  // namespace platform
