#pragma once

#include <string>
#include <vector>

#include "daily/most_wanted.h"
#include "records/league_table.h"

namespace daily {

// The league bulletins, "<bulletin>L" plain and "<bulletin>LG" in colour:
// the league's ten most wanted across its boards, then each board's Crime
// Lord of all time with the date of its last packet, a board silent for a
// week marked. `today` is a day number.
std::vector<std::string> LeagueBulletinLines(const std::string& league, const std::vector<records::LeagueStanding>& boards,
                                             int today, const Stamp& stamp);
std::vector<std::string> LeagueColourBulletinLines(const std::string& league,
                                                   const std::vector<records::LeagueStanding>& boards, int today,
                                                   const Stamp& stamp);

}  // namespace daily
