#pragma once

#include <string>

#include "daily/daily_run.h"
#include "daily/web_page.h"

namespace daily {

// The page as the door directory's files stand now: the players' ranking,
// the hall of fame in TOPSKUL, the paper in SKULNEWS and, in a league, the
// league's table in LEAGUE.DAT, stamped now.
CityPage ReadCityPage(DailyRun& run, const std::string& board);

// Writes index.html and skulkton.json into `dir`, each by a temporary file
// there and a rename. Throws platform::Failure, naming the file, when `dir`
// is missing or cannot be written; what was written before stays whole.
void WriteWebPages(platform::DataIo& io, const std::string& dir, const CityPage& page);

}  // namespace daily
