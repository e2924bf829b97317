#include "daily/entry_stamp.h"

#include <gtest/gtest.h>

#include "tests/fakes.h"

namespace daily {
namespace {

TEST(EntryStampTest, ShowsTheClockAsItStandsAtEachRead) {
  testing_support::FakeClock clock;
  clock.SetDate(2026, 12, 24);
  clock.Set(23, 59, 58);
  EntryStamp stamp(clock);
  struct Step {
    double advance;  // seconds the clock moves on before the read
    const char* date;
    const char* time;
  };
  const Step steps[] = {
      {0, "12-24-2026", "23:59:58"},
      {0.25, "12-24-2026", "23:59:58"},  // hundredths only: the same text
      {0.8, "12-24-2026", "23:59:59"},
      {1, "12-25-2026", "00:00:00"},  // past midnight, into the next day
      {3600, "12-25-2026", "01:00:00"},
  };
  for (const Step& step : steps) {
    clock.Advance(step.advance);
    stamp.Read();
    EXPECT_EQ(stamp.date(), step.date) << step.advance;
    EXPECT_EQ(stamp.time(), step.time) << step.advance;
  }
}

}  // namespace
}  // namespace daily
