/*
 * Shows, sets, checks and mends single fields of a player record, driven by the record's own table
 * of rows. A row carries the codec, the member pointer that reaches the value and the rule in
 * `valid`, and the functions here branch on those instead of knowing fields by name. SetValue is
 * the strict side, for typed text; InRange is the looser one, for stored values, and Mend acts
 * only on what InRange refuses. Numbers pass through Value and SetNumber, which hide that money is
 * stored as a float and other numbers as a double.
 */
#include "admin/player_fields.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/text_case.h"

namespace admin {
namespace {

using platform::Lower;
using platform::TrimRight;

using records::PlayerRecord;
using records::Valid;

// Counted at compile time because the array below needs its size as a constant. Both loops must
// use the same condition, or the array would get empty rows or overflow.
constexpr std::size_t kShownCount = [] {
  std::size_t n = 0;
  for (const PlayerField& field : records::player_table::kRows) n += field.valid.kind != Valid::kUnchecked;
  return n;
}();

// The rows the game gives a value; the spare flag is set by nobody.
constexpr auto kFields = [] {
  std::array<PlayerField, kShownCount> shown{};
  std::size_t n = 0;
  for (const PlayerField& field : records::player_table::kRows)
    if (field.valid.kind != Valid::kUnchecked) shown[n++] = field;
  return shown;
}();

bool IsMoney(const PlayerField& f) { return f.codec == records::Codec::kMoney; }

// "mm-dd-yyyy" with a month 1 to 12 and a day 1 to 31.
bool IsDate(const std::string& text) {
  if (text.size() != 10 || text[2] != '-' || text[5] != '-') return false;
  // Positions 2 and 5 hold the dashes tested above; the other eight must be digits, which also
  // means stoi below cannot throw.
  for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  int month = std::stoi(text.substr(0, 2)), day = std::stoi(text.substr(3, 2));
  // The day is not compared with the month's length: 02-31-2026 passes, 13-01-2026 does not.
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool ParseNumber(const std::string& text, double& out) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be used up, so "12a" and " 12" are refused. from_chars also reads "inf"
  // and "nan", which the last test turns away. `out` is written only on success.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

double Value(const PlayerField& f, const PlayerRecord& p) { return IsMoney(f) ? p.*f.money : p.*f.number; }

void SetNumber(const PlayerField& f, PlayerRecord& p, double value) {
  if (IsMoney(f)) {
    p.*f.money = static_cast<float>(value);
  } else {
    p.*f.number = value;
  }
}

}  // namespace

std::span<const PlayerField> PlayerFields() { return kFields; }

// The pointer leads into the static table, so callers may keep it.
const PlayerField* FindPlayerField(std::string_view name) {
  for (const PlayerField& field : kFields) {
    if (Lower(field.name) == Lower(name)) return &field;
  }
  return nullptr;
}

std::string ShownValue(const PlayerField& f, const PlayerRecord& p) {
  char text[64];
  if (records::IsText(f.codec)) return TrimRight(p.*f.text);
  if (IsMoney(f)) {
    double value = p.*f.money;
    // Money of 12.5 is shown as "12.50" and of 500 as "500". snprintf cuts anything longer than
    // the buffer.
    std::snprintf(text, sizeof text, value == std::floor(value) ? "%.0f" : "%.2f", value);
    return text;
  }
  std::snprintf(text, sizeof text, "%.0f", p.*f.number);
  return text;
}

// The record changes only when the result is true, and `problem` is written only when it is false.
bool SetValue(const PlayerField& f, PlayerRecord& p, const std::string& text, std::string& problem) {
  std::string what = std::string(f.name) + " ";
  const Valid& valid = f.valid;
  switch (valid.kind) {
    case Valid::kText: {
      auto length = static_cast<double>(text.size());
      if (length < valid.low || length > valid.high) {
        problem = what + "holds " + std::to_string(static_cast<int>(valid.low)) + " to " +
                  std::to_string(static_cast<int>(valid.high)) + " characters";
        return false;
      }
      p.*f.text = text;
      return true;
    }
    case Valid::kYesNo:
      // Only the capitals pass; "y" is refused.
      if (text != "Y" && text != "N") {
        problem = what + "is Y or N";
        return false;
      }
      p.*f.text = text;
      return true;
    case Valid::kDate:
      if (!IsDate(text)) {
        problem = what + "is a date mm-dd-yyyy";
        return false;
      }
      p.*f.text = text;
      return true;
    case Valid::kWhole:
    case Valid::kUnchecked:
      break;
  }
  double value = 0;
  // The floor test makes 3.5 fail even inside the range. It holds for money too, so an amount with
  // cents cannot be entered here.
  if (!ParseNumber(text, value) || value < valid.low || value > valid.high || value != std::floor(value)) {
    char range[96];
    std::snprintf(range, sizeof range, "is a whole number from %.0f to %.0f", valid.low, valid.high);
    problem = what + range;
    return false;
  }
  SetNumber(f, p, value);
  return true;
}

bool InRange(const PlayerField& f, const PlayerRecord& p) {
  switch (f.valid.kind) {
    case Valid::kText:
      // A text fails only when the field needs at least one character and holds nothing but
      // padding.
      return f.valid.low == 0 || !TrimRight(p.*f.text).empty();
    case Valid::kYesNo:
      return p.*f.text == "Y" || p.*f.text == "N";
    case Valid::kDate:
      return IsDate(p.*f.text);
    case Valid::kUnchecked:
      return true;
    case Valid::kWhole:
      break;
  }
  double value = Value(f, p);
  // Whole numbers are not demanded of stored values, so money with cents counts as in range. NaN
  // and infinity fail.
  return std::isfinite(value) && value >= f.valid.low && value <= f.valid.high;
}

void Mend(const PlayerField& f, PlayerRecord& p) {
  if (InRange(f, p)) return;
  switch (f.valid.kind) {
    case Valid::kYesNo:
      p.*f.text = "N";
      return;
    case Valid::kText:
    case Valid::kDate:
    case Valid::kUnchecked:
      return;  // no value to put in their place: shown, left for the sysop
    case Valid::kWhole:
      break;
  }
  double value = Value(f, p);
  // With a range of 1 to 5, a 9 becomes 5 and a NaN becomes 1. With a range that starts below
  // zero, a NaN becomes 0 instead of the lowest value.
  SetNumber(f, p, std::isfinite(value) ? std::clamp(value, f.valid.low, f.valid.high) : std::max(f.valid.low, 0.0));
}

}  // namespace admin
