#pragma once

#include <string>
#include <string_view>

namespace records {

// The decimal text of a number as the game shows and stores it: one
// leading space when it is not negative, else the minus sign; no thousands
// separators. The value is taken as a single-precision number: whole
// values show all their digits with no ".0" (1e7 is " 10000000"); other
// values show at most 7 significant digits, trailing zeros dropped, and no
// zero before the point (" .5", "-.25").
std::string NumberText(double value);

// The same text with every space removed ("$" + NoSpaces(NumberText(x))).
std::string NoSpaces(std::string_view text);

// The numeric value of the number that `text` begins with: leading blanks
// skipped, an optional sign, digits, an optional fraction. Text that does
// not begin with a number is 0.
double LeadingNumber(std::string_view text);

// A typed answer replaced by the text of the largest whole number not above
// its numeric value: "2.9" -> " 2", "word" -> " 0", "-1.5" -> "-2".
std::string WholeNumberAnswer(std::string_view answer);

// The first 7 characters of a typed answer.
std::string CutAmountAnswer(std::string_view answer);

// The `length` characters of `text` from `from` (0 is the first), fewer
// where the text ends first, none when it ends before `from`.
std::string_view Mid(std::string_view text, size_t from, size_t length);
// The last `length` characters of `text`, or all of it when shorter.
std::string_view Right(std::string_view text, size_t length);
// `text` up to its first `mark` (a stored name up to its first pair of
// blanks), or all of it when the mark is not there.
std::string CutAt(std::string_view text, std::string_view mark);

}  // namespace records
