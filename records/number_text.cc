#include "records/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace records {
namespace {

std::string Signed(bool negative, std::string digits) { return (negative ? "-" : " ") + digits; }

// The digits of a whole number of 2^63 or more, as printf gives them.
std::string WholeDigits(double magnitude) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
  return buffer;
}

// At most 7 significant digits of `magnitude` (not whole, not zero).
std::string FractionDigits(double magnitude) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6e", magnitude);  // d.dddddde+XX
  std::string digits = std::string(1, buffer[0]) + std::string(buffer + 2, 6);
  int exponent = std::atoi(buffer + 9);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  if (exponent < 0) return "." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  size_t whole = static_cast<size_t>(exponent) + 1;
  if (digits.size() <= whole) return digits + std::string(whole - digits.size(), '0');
  return digits.substr(0, whole) + "." + digits.substr(whole);
}

// Of `number` ([sign] digits [. digits], `digits` of them in all): up to
// 15 digits make an exact whole number, and that divided by an exact power
// of ten is rounded once, to the same double strtod gives. strtod is kept
// for longer numbers: its first call costs the door 0.1 MB of the C
// library's pages, and a search of the log reads three numbers a line.
double ShortDecimal(std::string_view number, size_t digits) {
  if (digits > 15) return std::strtod(std::string(number).c_str(), nullptr);
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  bool negative = number.starts_with('-');
  std::int64_t whole = 0;
  size_t after_point = 0;
  bool point = false;
  for (char c : number) {
    if (c == '.') {
      point = true;
    } else if (c >= '0' && c <= '9') {
      whole = whole * 10 + (c - '0');
      if (point) ++after_point;
    }
  }
  double value = static_cast<double>(whole) / kPowersOfTen[after_point];
  return negative ? -value : value;
}

}  // namespace

std::string NumberText(double value) {
  double single = static_cast<float>(value);
  if (std::isnan(single)) return " 0";
  if (single == 0) return " 0";
  bool negative = single < 0;
  double magnitude = std::fabs(single);
  if (std::isinf(magnitude)) return Signed(negative, WholeDigits(std::numeric_limits<float>::max()));
  if (magnitude == std::floor(magnitude)) {
    // Below 2^63 the value is an exact integer, whose digits are the same
    // as printf's and far quicker to make, with its sign in one piece.
    if (magnitude < 9.2e18) {
      char text[24];
      text[0] = negative ? '-' : ' ';
      auto end = std::to_chars(text + 1, text + sizeof text, static_cast<std::int64_t>(magnitude)).ptr;
      return std::string(text, end);
    }
    return Signed(negative, WholeDigits(magnitude));
  }
  return Signed(negative, FractionDigits(magnitude));
}

std::string NoSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

double LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0;
  double value = ShortDecimal(text.substr(start, i - start), digits);
  // A run of digits too long for any number stands for the largest one.
  if (std::isinf(value)) return std::copysign(std::numeric_limits<double>::max(), value);
  return value;
}

std::string WholeNumberAnswer(std::string_view answer) {
  double whole = std::floor(LeadingNumber(answer));
  if (whole == 0) return " 0";
  return Signed(whole < 0, WholeDigits(std::fabs(whole)));
}

std::string CutAmountAnswer(std::string_view answer) { return std::string(answer.substr(0, 7)); }

std::string_view Mid(std::string_view text, size_t from, size_t length) {
  return from < text.size() ? text.substr(from, length) : std::string_view();
}

std::string_view Right(std::string_view text, size_t length) {
  return text.size() > length ? text.substr(text.size() - length) : text;
}

std::string CutAt(std::string_view text, std::string_view mark) { return std::string(text.substr(0, text.find(mark))); }

}  // namespace records
