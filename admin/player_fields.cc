#include "admin/player_fields.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace admin {
namespace {

using records::PlayerRecord;
using Kind = PlayerField::Kind;
namespace at = records::player_field;

constexpr double kMoneyLimit = 1e9;

constexpr PlayerField kFields[] = {
    {"FirstName", at::kFirstName, 15, Kind::kText, 1, 15, nullptr, nullptr, &PlayerRecord::FirstName},
    {"LastName", at::kLastName, 15, Kind::kText, 0, 15, nullptr, nullptr, &PlayerRecord::LastName},
    {"Cash", at::kCash, 4, Kind::kMoney, -kMoneyLimit, kMoneyLimit, &PlayerRecord::Cash},
    {"StopCard", at::kStopCard, 1, Kind::kNumber, 1, 9, nullptr, &PlayerRecord::StopCard},
    {"Trait", at::kTrait, 1, Kind::kNumber, 1, 5, nullptr, &PlayerRecord::Trait},
    {"MaxLoan", at::kMaxLoan, 4, Kind::kMoney, 500, 1000, &PlayerRecord::MaxLoan},
    {"HouseType", at::kHouseType, 1, Kind::kNumber, 0, 5, nullptr, &PlayerRecord::HouseType},
    {"CarType", at::kCarType, 1, Kind::kNumber, 0, 5, nullptr, &PlayerRecord::CarType},
    {"BusinessType", at::kBusinessType, 1, Kind::kNumber, 0, 5, nullptr, &PlayerRecord::BusinessType},
    {"FurnitureType", at::kFurnitureType, 1, Kind::kNumber, 0, 5, nullptr, &PlayerRecord::FurnitureType},
    {"LoanOwed", at::kLoanOwed, 4, Kind::kMoney, 0, kMoneyLimit, &PlayerRecord::LoanOwed},
    {"LoanDaysLeft", at::kLoanDaysLeft, 1, Kind::kNumber, 0, 9, nullptr, &PlayerRecord::LoanDaysLeft},
    {"LastDateOn", at::kLastDateOn, 10, Kind::kDate, 0, 10, nullptr, nullptr, &PlayerRecord::LastDateOn},
    {"TimesCaught", at::kTimesCaught, 2, Kind::kNumber, 0, 32767, nullptr, &PlayerRecord::TimesCaught},
    {"HasAlarm", at::kHasAlarm, 1, Kind::kYesNo, 0, 1, nullptr, nullptr, &PlayerRecord::HasAlarm},
    {"Location", at::kLocation, 2, Kind::kNumber, 1, 14, nullptr, &PlayerRecord::Location},
    {"Bullets", at::kBullets, 2, Kind::kNumber, 0, 32000, nullptr, &PlayerRecord::Bullets},
    {"Grenades", at::kGrenades, 2, Kind::kNumber, 0, 32000, nullptr, &PlayerRecord::Grenades},
    {"TurnsLeft", at::kTurnsLeft, 1, Kind::kNumber, 0, 35, nullptr, &PlayerRecord::TurnsLeft},
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// "mm-dd-yyyy" with a month 1 to 12 and a day 1 to 31.
bool IsDate(const std::string& text) {
  if (text.size() != 10 || text[2] != '-' || text[5] != '-') return false;
  for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  int month = std::stoi(text.substr(0, 2)), day = std::stoi(text.substr(3, 2));
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool ParseNumber(const std::string& text, double& out) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

double Value(const PlayerField& f, const PlayerRecord& p) { return f.money ? p.*f.money : p.*f.number; }

}  // namespace

std::span<const PlayerField> PlayerFields() { return kFields; }

const PlayerField* FindPlayerField(std::string_view name) {
  for (const PlayerField& field : kFields) {
    if (Lower(field.name) == Lower(name)) return &field;
  }
  return nullptr;
}

std::string ShownValue(const PlayerField& f, const PlayerRecord& p) {
  switch (f.kind) {
    case Kind::kText:
    case Kind::kDate:
    case Kind::kYesNo:
      return TrimRight(p.*f.text);
    case Kind::kMoney: {
      char text[64];
      double value = p.*f.money;
      std::snprintf(text, sizeof text, value == std::floor(value) ? "%.0f" : "%.2f", value);
      return text;
    }
    case Kind::kNumber:
      break;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", p.*f.number);
  return text;
}

bool SetValue(const PlayerField& f, PlayerRecord& p, const std::string& text, std::string& problem) {
  std::string what = std::string(f.name) + " ";
  if (f.kind == Kind::kText) {
    auto length = static_cast<double>(text.size());
    if (length < f.low || length > f.high) {
      problem = what + "holds " + std::to_string(static_cast<int>(f.low)) + " to " +
                std::to_string(static_cast<int>(f.high)) + " characters";
      return false;
    }
    p.*f.text = text;
    return true;
  }
  if (f.kind == Kind::kYesNo) {
    if (text != "Y" && text != "N") {
      problem = what + "is Y or N";
      return false;
    }
    p.*f.text = text;
    return true;
  }
  if (f.kind == Kind::kDate) {
    if (!IsDate(text)) {
      problem = what + "is a date mm-dd-yyyy";
      return false;
    }
    p.*f.text = text;
    return true;
  }
  double value = 0;
  if (!ParseNumber(text, value) || value < f.low || value > f.high || value != std::floor(value)) {
    char range[96];
    std::snprintf(range, sizeof range, "is a whole number from %.0f to %.0f", f.low, f.high);
    problem = what + range;
    return false;
  }
  if (f.money) {
    p.*f.money = static_cast<float>(value);
  } else {
    p.*f.number = value;
  }
  return true;
}

bool InRange(const PlayerField& f, const PlayerRecord& p) {
  switch (f.kind) {
    case Kind::kText:
      return f.low == 0 || !TrimRight(p.*f.text).empty();
    case Kind::kYesNo:
      return p.*f.text == "Y" || p.*f.text == "N";
    case Kind::kDate:
      return IsDate(p.*f.text);
    case Kind::kMoney:
    case Kind::kNumber:
      break;
  }
  double value = Value(f, p);
  return std::isfinite(value) && value >= f.low && value <= f.high;
}

void Mend(const PlayerField& f, PlayerRecord& p) {
  if (InRange(f, p)) return;
  switch (f.kind) {
    case Kind::kYesNo:
      p.*f.text = "N";
      return;
    case Kind::kText:
    case Kind::kDate:
      return;  // no value to put in their place: shown, left for the sysop
    case Kind::kMoney:
    case Kind::kNumber:
      break;
  }
  double value = Value(f, p);
  double mended = std::isfinite(value) ? std::clamp(value, f.low, f.high) : std::max(f.low, 0.0);
  if (f.money) {
    p.*f.money = static_cast<float>(mended);
  } else {
    p.*f.number = mended;
  }
}

}  // namespace admin
