/*
 * Rounds doubles to whole numbers and writes whole numbers as text with a sign column.
 */
#include "door/numbers.h"

#include <charconv>
#include <cmath>

namespace door {

long RoundHalfEven(double value) {
  double lower = std::floor(value);
  double fraction = value - lower;
  long whole = static_cast<long>(lower);
  // 2.5 stays 2 and 3.5 becomes 4; -2.5 has the odd floor -3 and goes up to -2.
  if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) ++whole;
  return whole;
}

std::string SignedText(long value) {
  char text[kSignedTextMost];
  return std::string(text, PutSignedText(text, value));
}

char* PutSignedText(char* at, long value) {
  *at = value < 0 ? '-' : ' ';
  // The magnitude as unsigned: the lowest long has no positive twin.
  unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  // No terminating null is written; the returned end alone gives the length.
  return std::to_chars(at + 1, at + kSignedTextMost, magnitude).ptr;
}

}  // namespace door
