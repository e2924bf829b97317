/*
 * Pins the text and parsing rules of the number helpers with tables of inputs and expected
 * results. Each test calls the functions directly and shares no state, so the order of tests does
 * not matter. In the table tests a failure prints the input that caused it.
 */
#include "records/number_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>

namespace records {
namespace {

// 1234567.5 fits a single exactly, so its " 1234568" comes from rounding to 7 digits; 1e18 does
// not fit, so its digits are those of the nearest single. Negative zero gets the leading space,
// not a minus sign.
TEST(NumberTextTest, AsTheGameWritesNumbers) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, " 0"},         {5, " 5"},           {-5, "-5"},         {25000, " 25000"},
      {1e7, " 10000000"}, {-1e7, "-10000000"}, {0.5, " .5"},        {-0.25, "-.25"},
      {2.5, " 2.5"},     {1.1f, " 1.1"},      {1234567.5, " 1234568"}, {0.001, " .001"},
      {1.0 / 3, " .3333333"}, {-0.0, " 0"},
      // Whole values on either side of 2^63, made two ways.
      {1e18, " 999999984306749440"}, {-4611686018427387904.0, "-4611686018427387904"},
      {9223372036854775808.0, " 9223372036854775808"},
      // Beyond the single range: the largest single, all its digits.
      {std::numeric_limits<double>::infinity(), " 340282346638528859811704183484516925440"},
      {-std::numeric_limits<double>::infinity(), "-340282346638528859811704183484516925440"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberTextTest, NoSpacesDropsEverySpace) {
  EXPECT_EQ(NoSpaces(" 250"), "250");
  EXPECT_EQ(NoSpaces(" a b "), "ab");
}

// An exponent is not read, so "1e3" stops at 1, and a second sign ends the number, so "3-4" is 3.
TEST(NumberTextTest, LeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"12", 12},   {"  7 days", 7}, {"-3", -3},   {"+4", 4},  {"2.9", 2.9},  {".5", 0.5},
               {"word", 0},  {"", 0},         {"-", 0},     {"1e3", 1}, {"3-4", 3},    {"\t9", 9}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text;
}

TEST(NumberTextTest, LeadingNumberIsTheDoubleStrtodReads) {
  // Plain decimals only, since strtod would also read exponents and hex, which LeadingNumber is
  // not meant to match.
  const char* kNumbers[] = {
      "0",          "-0",          "0.1",   "-0.3",         "1.25",           "5.",
      ".000001",    "123.456",     "0.7",   "12345678.9",   "999999999999999", "99999999999999.9",
      "9007199254", ".3333333333", "2.675", "0.0000000001", "4503599627370497",
      "9999999999999999", "123456789012345678901234567890.5", "0.1000000000000000055511151231257827",
  };
  for (const char* number : kNumbers) {
    double expected = std::strtod(number, nullptr);
    double read = LeadingNumber(number);
    // Compared by bytes because == holds 0 and -0 equal.
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << number;  // the sign of zero too
  }
}

// Rounding goes down, not toward zero, so "-0.5" gives "-1". "99999999999" keeps all its digits,
// which a single could not hold.
TEST(NumberTextTest, WholeNumberAnswer) {
  struct Case {
    const char* typed;
    const char* answer;
  } cases[] = {{"2.9", " 2"}, {"word", " 0"}, {"-1.5", "-2"}, {"3", " 3"},     {"", " 0"},
               {"-0.5", "-1"}, {"-0", " 0"},  {" 10x", " 10"}, {"99999999999", " 99999999999"}};
  for (const Case& c : cases) EXPECT_EQ(WholeNumberAnswer(c.typed), c.answer) << c.typed;
  // Too many digits for a double still gives a whole number's text.
  std::string huge = WholeNumberAnswer(std::string(400, '9'));
  // 400 nines exceed the largest double, about 1.797e308, whose digits are expected here.
  EXPECT_EQ(huge.substr(0, 4), " 179");
  // Rules out "inf", a point or an exponent.
  EXPECT_EQ(huge.find_first_not_of(" 0123456789"), std::string::npos);
}

TEST(NumberTextTest, CutAmountAnswerKeepsSevenCharacters) {
  EXPECT_EQ(CutAmountAnswer("123456789"), "1234567");
  EXPECT_EQ(CutAmountAnswer("12"), "12");
  EXPECT_EQ(CutAmountAnswer(""), "");
}

TEST(NumberTextTest, MidAndRightStopAtTheEndOfTheText) {
  EXPECT_EQ(Mid("g 12 5", 2, 2), "12");
  EXPECT_EQ(Mid("g 3", 2, 2), "3");
  // The start lies past the end, where string_view::substr itself would throw.
  EXPECT_EQ(Mid("g", 2, 2), "");
  EXPECT_EQ(Right("12-19-1990", 4), "1990");
  EXPECT_EQ(Right("90", 4), "90");
}

}  // namespace
}  // namespace records
