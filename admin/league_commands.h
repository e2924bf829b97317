#pragma once

#include <iosfwd>
#include <string>

#include "platform/data_io.h"
#include "platform/site_config.h"

namespace admin {

// skultool league-key FILE: a new secret key in FILE (mode 0600; a file
// that exists is never replaced), then this board's member line for the
// coordinator on `out`. Needs LeagueBoard in the settings.
int MakeLeagueKey(platform::DataIo& io, const platform::SiteConfig& site, const std::string& file, std::ostream& out,
                  std::ostream& err);

// skultool league: the members, the last packet of each (with those silent
// for a week marked, `today` being a day number), and the packets refused
// lately.
int ShowLeague(platform::DataIo& io, const platform::SiteConfig& site, int today, std::ostream& out,
               std::ostream& err);

}  // namespace admin
