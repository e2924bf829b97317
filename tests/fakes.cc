/*
 * Plays the caller's line, the clock and the random draws from what a test sets up. A planned
 * hang-up is lazy: it takes effect when the door next asks for a byte or for the carrier. Once the
 * carrier is gone, bytes still queued are no longer delivered.
 */
#include "tests/fakes.h"

#include <cmath>

namespace testing_support {

bool FakeLine::ByteWaiting() {
  if (hang_up_when_done_ && input_.empty()) carrier_ = false;
  return carrier_ && !input_.empty();
}

int FakeLine::ReadByte() {
  if (!ByteWaiting()) return -1;
  unsigned char byte = static_cast<unsigned char>(input_.front());
  input_.pop_front();
  return byte;
}

bool FakeLine::CarrierPresent() {
  if (drop_after_writes_ >= 0 && writes >= drop_after_writes_) carrier_ = false;
  return carrier_;
}

void FakeClock::Advance(double seconds) {
  double total = platform::SecondsSinceMidnight(now_) + seconds;
  while (total >= 86400) {
    total -= 86400;
    ++today_.day;  // good enough for tests that cross one midnight
  }
  // Rounds because 0.29 * 100 is 28.999... in a double, which truncation would make 28.
  long long centis = std::llround(total * 100);
  int whole = static_cast<int>(centis / 100);
  now_.hour = whole / 3600 % 24;
  now_.minute = whole / 60 % 60;
  now_.second = whole % 60;
  now_.centisecond = static_cast<int>(centis % 100);
}

double ListRandom::Fraction() {
  if (fractions_.empty()) return 0;
  double value = fractions_[next_ < fractions_.size() ? next_ : fractions_.size() - 1];
  ++next_;
  return value;
}

}  // namespace testing_support
