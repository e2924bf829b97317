/*
 * Splits a text drop file into trimmed lines and fills a DropCaller from them, guided by a table
 * that pairs line numbers with read functions. The small parsers at the end do the converting for
 * such functions and report a bad value by returning false.
 */
#include "door/drop_lines.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/text_case.h"

namespace door {
namespace {

}  // namespace

// "COM1:", LF, "2400" gives two lines with or without a final LF, and an empty text gives none.
// Blank lines in between are kept, or the line numbers in the field tables would no longer fit.
std::vector<std::string> DropLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    lines.push_back(platform::Trim(text.substr(0, end)));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Stops at the first required line that fails; what earlier table rows have read is then already
// in `caller`.
bool ReadDropLines(std::string_view kind, const std::vector<std::string>& lines,
                   std::span<const DropLineField> table, DropCaller& caller, std::string& problem) {
  for (const DropLineField& field : table) {
    std::string where = std::string(kind) + " line " + std::to_string(field.line) + " (" + std::string(field.name) + ")";
    if (static_cast<size_t>(field.line) > lines.size()) {
      if (!field.required) continue;
      problem = std::string(kind) + " has " + std::to_string(lines.size()) + " lines; the door needs " + where;
      return false;
    }
    const std::string& value = lines[field.line - 1];
    // BBS packages leave lines they do not fill blank or odd; a field the
    // door can do without keeps its default then.
    if (!field.required) {
      if (!value.empty()) field.read(value, caller);
      continue;
    }
    if (!field.read(value, caller)) {
      problem = where + " cannot be used: \"" + value + "\"";
      return false;
    }
  }
  return true;
}

bool ParseWhole(const std::string& value, int& out) {
  const char* begin = value.data();
  const char* end = begin + value.size();
  // from_chars takes a minus but no plus, so the plus is skipped by hand. It must also use up the
  // whole text: "12a" fails, as does a number too large for an int, and `out` then keeps its
  // value.
  if (begin != end && *begin == '+') ++begin;
  int parsed = 0;
  auto [stop, error] = std::from_chars(begin, end, parsed);
  if (begin == end || error != std::errc() || stop != end) return false;
  out = parsed;
  return true;
}

bool YesNo(const std::string& value, bool& out) {
  if (value == "Y" || value == "y") {
    out = true;
  } else if (value == "N" || value == "n") {
    out = false;
  } else {
    return false;
  }
  return true;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool ParseComPort(std::string_view text, int& number) {
  if (text.size() < 3 || std::tolower(static_cast<unsigned char>(text[0])) != 'c' ||
      std::tolower(static_cast<unsigned char>(text[1])) != 'o' ||
      std::tolower(static_cast<unsigned char>(text[2])) != 'm') {
    return false;
  }
  // "com2" leaves "2", and "COM1:" leaves "1" once the colon is gone; "COM:" leaves no digit and
  // is refused.
  std::string_view digits = text.substr(3);
  if (!digits.empty() && digits.back() == ':') digits.remove_suffix(1);
  if (!AllDigits(digits)) return false;
  if (!ParseWhole(std::string(digits), number)) number = -1;  // too many digits, still the port's shape
  return true;
}

}  // namespace door
