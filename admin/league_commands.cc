/*
 * Carries out the two league commands of skultool: one makes this board's secret key and prints
 * the line that names the board to the league, the other prints the state of the league. Both take
 * their settings from the SiteConfig, put results on `out` and complaints on `err`, and return the
 * exit status: 2 when a needed setting is empty, 1 for other trouble, 0 when all went well.
 * ShowLeague joins three sources, the member list, the table of standings and the log of refused
 * packets, matching members to standings by id.
 */
#include "admin/league_commands.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>
#include <ostream>

#include "platform/failure.h"
#include "records/league_packet.h"
#include "records/league_setup.h"
#include "records/league_table.h"
#include "platform/printable.h"

namespace admin {

int MakeLeagueKey(platform::DataIo& io, const platform::SiteConfig& site, const std::string& file, std::ostream& out,
                  std::ostream& err) {
  // Tested before the key is written, so a board without an id is not left with a key file and no
  // member line.
  if (site.LeagueBoard.empty()) {
    err << "skultool: set LeagueBoard (this board's id in the league) in SKULKTON.CFG first; the member line"
           " names it\n";
    return 2;
  }
  records::SecretKey key;
  try {
    key = records::WriteLeagueKey(io, file);
  } catch (const platform::Failure& failure) {
    // Only an existing file is answered here with a message and status 1; other failures, such as
    // a folder that cannot be written, go on to the caller.
    if (failure.number() != EEXIST) throw;
    err << "skultool: " << file << " exists; a league key is never replaced (the league knows this board by it)\n";
    return 1;
  }
  out << records::MemberLine(site.LeagueBoard, records::PublicKeyOf(key), site.BoardName) << "\n";
  return 0;
}

namespace {

constexpr size_t kRefusedShown = 20;

// Fills up to the column width but never cuts: a longer text is kept whole and pushes the rest of
// its line to the right.
std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// The last lines of the inbound folder's log of refused packets.
std::vector<std::string> LastRefusals(platform::DataIo& io, const std::string& inbound) {
  platform::DataFile file(io, inbound + "/bad/REFUSED.LOG", platform::OpenMode::kRead);
  if (!file.open()) return {};
  std::string text = platform::ReadWhole(io, file.handle());
  file.Close();
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    // A last line without a newline makes find return npos; min turns that into the text's size,
    // and start = end + 1 then ends the loop.
    size_t end = std::min(text.find('\n', start), text.size());
    std::string line = platform::WithoutControlBytes(text.substr(start, end - start));
    // The carriage return of a DOS line end has become a blank by now and goes with the other
    // trailing blanks. A line of nothing but blanks is erased whole and then skipped.
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  // The log grows at its end, so the oldest lines are dropped from the front: of 25 lines the
  // first 5 go and 20 stay.
  if (lines.size() > kRefusedShown) lines.erase(lines.begin(), lines.end() - kRefusedShown);
  return lines;
}

}  // namespace

int ShowLeague(platform::DataIo& io, const platform::SiteConfig& site, int today, std::ostream& out,
               std::ostream& err) {
  if (site.League.empty()) {
    err << "skultool: this board is in no league (League in SKULKTON.CFG is empty)\n";
    return 2;
  }
  std::vector<std::string> problems;
  std::optional<records::League> league = records::LoadLeague(io, site, problems);
  // Problems are printed even when the league could be loaded; only a missing league ends the
  // command here.
  for (const std::string& problem : problems) err << "skultool: league: " << problem << "\n";
  if (!league) return 1;
  std::string key_problem = records::KeyFileProblem(io, league->key_file);
  // A problem with the key file does not stop the listing. It is told at once and turns the exit
  // status to 1 at the end.
  if (!key_problem.empty()) err << "skultool: league: " << key_problem << "\n";

  out << "League " << league->name << ", this board " << league->board << ", " << league->members.size()
      << " members:\n";
  std::vector<records::LeagueStanding> table = records::ReadLeagueTable(io);
  for (const records::LeagueMember& member : league->members) {
    out << "  " << Padded(member.id, 9) << Padded(member.name, 41);
    // Stays null for a member with no row in the table. Should an id appear twice, the later row
    // wins. The pointer leads into `table`, which must not change while it is in use.
    const records::LeagueStanding* standing = nullptr;
    for (const records::LeagueStanding& s : table)
      if (s.id == member.id) standing = &s;
    if (standing == nullptr) {
      out << (member.id == league->board ? "no packet sent yet" : "no packet yet") << "\n";
      continue;
    }
    out << (member.id == league->board ? "sent " : "last packet ") << standing->date << ", "
        << standing->top.size() << " crooks";
    // Zero days counts as false, so a member that is not silent gets no remark.
    if (int silent = records::SilentDays(*standing, today)) out << ", silent for " << silent << " days";
    out << "\n";
  }
  std::vector<std::string> refused = LastRefusals(io, league->inbound);
  if (refused.empty()) {
    out << "No packet refused.\n";
  } else {
    out << "Packets refused (the latest " << refused.size() << ", kept in " << league->inbound << "/bad/):\n";
    for (const std::string& line : refused) out << "  " << line << "\n";
  }
  return key_problem.empty() ? 0 : 1;
}

}  // namespace admin
