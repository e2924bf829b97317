#pragma once

#include <string>
#include <vector>

#include "daily/hall_of_fame.h"
#include "daily/most_wanted.h"
#include "records/league_table.h"

namespace daily {

constexpr char kWebPageName[] = "index.html";
constexpr char kWebDataName[] = "skulkton.json";
// Raised whenever a field of the JSON document changes meaning or goes.
constexpr int kWebDataVersion = 1;

// What the board's web page shows. Texts are in the PC character set, as
// the game's files hold them.
struct CityPage {
  std::string board;
  Stamp stamp;  // when the lists were made
  TopTen top;  // places without a player have an empty name and are left out
  Reign all_time;
  std::vector<std::string> news;  // the paper's lines below its header
  // The league's boards and its most wanted across them; both empty when
  // the board is in no league.
  std::vector<records::LeagueStanding> league;
  std::vector<records::LeagueWanted> league_wanted;
  int today = 0;  // day number, for the boards gone silent
};

// The self-contained page: UTF-8, inline style, no script, nothing fetched.
std::string WebPageHtml(const CityPage& page);
// The same data as one JSON document, ending in a line end.
std::string WebPageJson(const CityPage& page);

}  // namespace daily
