#pragma once

#include "platform/clock.h"

namespace platform {

// The machine's clock in local time.
class SystemClock : public Clock {
 public:
  TimeOfDay Now() const override;
  Date Today() const override;
  // Sleeps the whole time, even when a signal arrives meanwhile.
  void Sleep(int milliseconds) override;
};

}  // namespace platform
