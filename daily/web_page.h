#pragma once

#include <string>
#include <vector>

#include "daily/hall_of_fame.h"
#include "daily/most_wanted.h"

namespace daily {

constexpr char kWebPageName[] = "index.html";
constexpr char kWebDataName[] = "skulkton.json";
// Raised whenever a field of the JSON document changes meaning or goes.
constexpr int kWebDataVersion = 1;

// One board's line of the league table.
struct LeagueStanding {
  std::string board;
  std::string crime_lord;
  std::string last_packet;  // "mm-dd-yyyy"
  bool silent = false;      // no packet for a week
};

// What the board's web page shows. Texts are in the PC character set, as
// the game's files hold them.
struct CityPage {
  std::string board;
  Stamp stamp;  // when the lists were made
  TopTen top;  // places without a player have an empty name and are left out
  Reign all_time;
  std::vector<std::string> news;  // the paper's lines below its header
  std::vector<LeagueStanding> league;  // empty: the board is in no league
};

// The self-contained page: UTF-8, inline style, no script, nothing fetched.
std::string WebPageHtml(const CityPage& page);
// The same data as one JSON document, ending in a line end.
std::string WebPageJson(const CityPage& page);

}  // namespace daily
