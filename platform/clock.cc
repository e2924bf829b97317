#include "platform/clock.h"

#include <charconv>
#include <cstdlib>

namespace platform {
namespace {

// As printf's %0*d: the sign counts in the width. Written by hand because
// the door's one use of printf's machinery would cost it 0.1 MB of the C
// library's pages.
void AppendPadded(std::string& out, long value, size_t width) {
  char digits[24];
  size_t count = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, std::labs(value)).ptr - digits);
  size_t sign = value < 0 ? 1 : 0;
  if (sign != 0) out += '-';
  if (count + sign < width) out.append(width - sign - count, '0');
  out.append(digits, count);
}

struct Part {
  long value;
  size_t width;
};

std::string Joined(Part a, char between, Part b, Part c) {
  std::string text;
  text.reserve(a.width + b.width + c.width + 2);
  AppendPadded(text, a.value, a.width);
  text += between;
  AppendPadded(text, b.value, b.width);
  text += between;
  AppendPadded(text, c.value, c.width);
  return text;
}

}  // namespace

double SecondsSinceMidnight(const TimeOfDay& t) {
  return t.hour * 3600.0 + t.minute * 60.0 + t.second + t.centisecond / 100.0;
}

std::string TimeText(const TimeOfDay& t) {
  return Joined({t.hour, 2}, ':', {t.minute, 2}, {t.second, 2});
}

std::string DateText(const Date& d) {
  return Joined({d.month, 2}, '-', {d.day, 2}, {d.year, 4});
}

}  // namespace platform
