#pragma once

#include <string>

namespace platform {

struct TimeOfDay {
  int hour = 0, minute = 0, second = 0;
  int centisecond = 0;
};

struct Date {
  int year = 1990, month = 1, day = 1;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimeOfDay Now() const = 0;
  virtual Date Today() const = 0;
  // Pauses the program (the real clock sleeps, a test clock moves on).
  virtual void Sleep(int milliseconds) = 0;
};

// Seconds since midnight, with the hundredths.
double SecondsSinceMidnight(const TimeOfDay& t);
// "hh:mm:ss", 24-hour clock.
std::string TimeText(const TimeOfDay& t);
// "mm-dd-yyyy".
std::string DateText(const Date& d);

}  // namespace platform
