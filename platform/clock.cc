#include "platform/clock.h"

#include <cstdio>

namespace platform {

double SecondsSinceMidnight(const TimeOfDay& t) {
  return t.hour * 3600.0 + t.minute * 60.0 + t.second + t.centisecond / 100.0;
}

std::string TimeText(const TimeOfDay& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

std::string DateText(const Date& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", d.month, d.day, d.year);
  return text;
}

}  // namespace platform
