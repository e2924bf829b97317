#include "admin/league_commands.h"

#include <cerrno>
#include <ostream>

#include "platform/failure.h"
#include "records/league_packet.h"
#include "records/league_setup.h"

namespace admin {

int MakeLeagueKey(platform::DataIo& io, const platform::SiteConfig& site, const std::string& file, std::ostream& out,
                  std::ostream& err) {
  if (site.LeagueBoard.empty()) {
    err << "skultool: set LeagueBoard (this board's id in the league) in SKULKTON.CFG first; the member line"
           " names it\n";
    return 2;
  }
  records::SecretKey key;
  try {
    key = records::WriteLeagueKey(io, file);
  } catch (const platform::Failure& failure) {
    if (failure.number() != EEXIST) throw;
    err << "skultool: " << file << " exists; a league key is never replaced (the league knows this board by it)\n";
    return 1;
  }
  out << records::MemberLine(site.LeagueBoard, records::PublicKeyOf(key), site.BoardName) << "\n";
  return 0;
}

}  // namespace admin
