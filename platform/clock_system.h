#pragma once

#include <ctime>

#include "platform/clock.h"

namespace platform {

// The machine's clock in local time.
class SystemClock : public Clock {
 public:
  TimeOfDay Now() const override;
  Date Today() const override;
  // Sleeps the whole time, even when a signal arrives meanwhile.
  void Sleep(int milliseconds) override;

 private:
  std::tm LocalNow(long* nanoseconds) const;

  // The local time of the last second read: the door reads the clock at
  // every line it sends, and the conversion costs more than the reading.
  mutable std::time_t converted_second_ = -1;
  mutable std::tm converted_{};
};

}  // namespace platform
