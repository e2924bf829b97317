#pragma once

#include <string>

namespace door {

// To the nearest whole number, a half going to the even neighbour.
long RoundHalfEven(double value);

// A whole number's decimal text with a leading blank, or "-" when negative.
std::string SignedText(long value);
// The same made at `at`, which has room for kSignedTextMost bytes; returns
// its end.
inline constexpr int kSignedTextMost = 21;
char* PutSignedText(char* at, long value);

}  // namespace door
