/*
 * Keeps the date and time texts of log entries and remakes each only when its part of the clock
 * has changed.
 */
#include "daily/entry_stamp.h"

namespace daily {

void EntryStamp::Read() {
  const platform::Date day = clock_.Today();
  const platform::TimeOfDay now = clock_.Now();
  if (!read_ || day.year != day_.year || day.month != day_.month || day.day != day_.day) {
    date_ = platform::DateText(day);
    day_ = day;
  }
  // The text shows no hundredths.
  if (!read_ || now.hour != second_.hour || now.minute != second_.minute || now.second != second_.second) {
    time_ = platform::TimeText(now);
    second_ = now;
  }
  // Set last, since both checks above must see a first call as one.
  read_ = true;
}

}  // namespace daily
