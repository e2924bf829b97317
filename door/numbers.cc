#include "door/numbers.h"

#include <cmath>

namespace door {

long RoundHalfEven(double value) {
  double lower = std::floor(value);
  double fraction = value - lower;
  long whole = static_cast<long>(lower);
  if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) ++whole;
  return whole;
}

std::string SignedText(long value) {
  return value < 0 ? "-" + std::to_string(-value) : " " + std::to_string(value);
}

}  // namespace door
