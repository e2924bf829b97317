#include "platform/clock.h"

#include <cstdlib>

namespace platform {
namespace {

// As printf's %0*d: the sign counts in the width. Written by hand because
// the door's one use of printf's machinery would cost it 0.1 MB of the C
// library's pages.
std::string Padded(long value, size_t width) {
  std::string digits = std::to_string(std::labs(value));
  size_t sign = value < 0 ? 1 : 0;
  if (digits.size() + sign < width) digits.insert(0, width - sign - digits.size(), '0');
  return (sign != 0 ? "-" : "") + digits;
}

}  // namespace

double SecondsSinceMidnight(const TimeOfDay& t) {
  return t.hour * 3600.0 + t.minute * 60.0 + t.second + t.centisecond / 100.0;
}

std::string TimeText(const TimeOfDay& t) {
  return Padded(t.hour, 2) + ":" + Padded(t.minute, 2) + ":" + Padded(t.second, 2);
}

std::string DateText(const Date& d) {
  return Padded(d.month, 2) + "-" + Padded(d.day, 2) + "-" + Padded(d.year, 4);
}

}  // namespace platform
