#pragma once

#include <string>

namespace door {

// To the nearest whole number, a half going to the even neighbour.
long RoundHalfEven(double value);

// A whole number's decimal text with a leading blank, or "-" when negative.
std::string SignedText(long value);

}  // namespace door
