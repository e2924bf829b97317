#pragma once

// Player records holding what a long-lived file may: blanks and control
// bytes inside and after the names, NaN and negative zero in the money,
// blanks and letters in the digits. For holding a change made on a record's
// raw bytes to the same change made on the decoded record.

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/crafted_files.h"

namespace testing_support {

inline std::vector<std::string> OddPlayerRecords(unsigned seed, int count) {
  std::mt19937 engine(seed);
  auto pick = [&engine](const auto& choices) { return choices[engine() % std::size(choices)]; };
  const char* const names[] = {"John", "Mary Ann", " Lead", "Tab\tbed", "Del\x7f", "End\x01", "Full Width Name",
                               "FifteenLetters!", "", "A  B  C"};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float money[] = {0.0f, -0.0f, 1000.0f, 25000.0f, 0.25f, -50.0f, nan, 1e-30f};
  const float debts[] = {0.0f, 5000.0f, 1.0f, -1.0f, nan, -0.0f};
  const char digits[] = {'0', '1', '2', '9', ' ', 'x'};
  const char goods[] = {'0', '0', '3', ' ', 'a'};
  const char alarms[] = {'Y', 'N', 'y'};
  const int places[] = {4, 12};
  std::vector<std::string> records;
  for (int i = 0; i < count; ++i) {
    crafted::Player p;
    p.first = pick(names);
    p.last = pick(names);
    p.cash = pick(money);
    p.owed = pick(debts);
    p.days = pick(digits);
    p.house = pick(goods);
    p.car = pick(goods);
    p.business = pick(goods);
    p.furniture = pick(goods);
    p.alarm = pick(alarms);
    p.location = pick(places);
    std::string raw = crafted::Bytes(p);
    // A NaN whose bits no arithmetic made.
    if (engine() % 8 == 0) raw.replace(30, 4, "\x01\x00\x80\x7f", 4);
    records.push_back(raw);
  }
  return records;
}

}  // namespace testing_support
