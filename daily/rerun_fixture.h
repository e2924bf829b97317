#pragma once

// The day the daily run's kill tests run, in a directory of its own.

#include <string>
#include <vector>

#include "tests/crafted_files.h"
#include "tests/temp_dir.h"

namespace daily {

// The victim of two of the day's contracts.
constexpr int kJane = 4;

// A day with a bit of everything: loans counted down and repossessed (one
// house freed), contracts (two on one victim, one that cannot be honoured),
// a log to cut, a reign to count, yesterday's paper.
inline void CraftDirectory(const testing_support::TempDir& dir) {
  namespace crafted = testing_support::crafted;
  crafted::Player john;
  john.car = '3';
  john.owed = 2000;
  john.days = '1';
  crafted::Player mary;
  mary.first = "Mary Ann";
  mary.last = "Smith";
  mary.house = '2';
  mary.owed = 100;
  mary.days = '1';
  crafted::Player boss;
  boss.first = "Big";
  boss.last = "Boss";
  boss.house = boss.car = boss.business = boss.furniture = '5';
  boss.owed = 50;
  boss.days = '3';
  boss.cash = 1000000;
  crafted::Player jane;
  jane.first = "Jane";
  jane.last = "Roe";
  jane.cash = 30000;
  dir.Write("SKULUSER", crafted::Bytes({john, mary, boss, jane}));
  dir.Write("HOUSES", crafted::House("Shack", 3) + crafted::House("Smith Villa", 2, {"wet paint"}));
  dir.Write("JUMPLIST", crafted::Contract(4, 1, '2') + crafted::Contract(3, 4, '5') + crafted::Contract(9, 1, '1') +
                            crafted::Contract(4, 3, '1'));
  std::vector<std::string> log;
  for (int n = 1; n <= 520; ++n) log.push_back("line " + std::to_string(n));
  dir.Write("SKULKTON.LOG", crafted::Text(log));
  dir.Write("TOPSKUL", crafted::Reign("Old Timer", 2) + crafted::Reign("Big Boss", 2));
  dir.Write("SKULPERM", "Welcome to the city.\r\n");
  dir.Write("SKULNEWS", "yesterday\r\n");
}

}  // namespace daily
