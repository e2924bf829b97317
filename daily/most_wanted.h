#pragma once

#include <array>
#include <string>
#include <vector>

#include "daily/hall_of_fame.h"

namespace daily {

constexpr char kTenMostName[] = "TENMOST";
constexpr char kUpdateName[] = "SKULBRAG";
constexpr char kPermanentName[] = "SKULPERM";

// One place of the list; places without a player keep these values.
struct Standing {
  std::string name;
  std::string rank = "Thug";
  int level = 0;
};

// Places 1 to 10, place 1 first.
using TopTen = std::array<Standing, 10>;

// When the list was made: "mm-dd-yyyy" and "hh:mm:ss".
struct Stamp {
  std::string date;
  std::string time;
};

// The text files of the day's list, line by line (without line ends).
std::vector<std::string> TenMostLines(const TopTen& top, const Stamp& stamp);
std::vector<std::string> PlainBulletinLines(const TopTen& top, const Stamp& stamp, const Reign& all_time);
// The plain bulletin with ANSI colours before its pieces.
std::vector<std::string> ColourBulletinLines(const TopTen& top, const Stamp& stamp, const Reign& all_time);
// SKULBRAG: the sysop's `permanent` text, then the most wanted criminal.
std::vector<std::string> UpdateLines(const std::vector<std::string>& permanent, const TopTen& top,
                                     const Stamp& stamp);

}  // namespace daily
