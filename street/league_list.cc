/*
 * Builds the league's ranking from the table of boards on each request and sends it a line at a
 * time through a pager. The league's name in the session's site settings drives both the menu line
 * and the title, and an empty name means the board plays in no league.
 */
#include "street/league_list.h"

#include <limits>

#include "door/input.h"
#include "door/output.h"
#include "door/pager.h"
#include "records/league_table.h"

namespace street {
namespace {

using door::Color;

std::string Place(size_t place) {
  std::string number = std::to_string(place) + ". ";
  // Pads to six columns so the names line up: "1. " gets three blanks, "10. " two; from "1000. "
  // on nothing is added.
  return std::string(number.size() < 6 ? 6 - number.size() : 0, ' ') + number;
}

}  // namespace

bool InLeague(const Game& g) { return !g.session.site.League.empty(); }

void SendLeagueMenuLine(Game& g) {
  door::SendLine(g.session, Color::kCyan, "  L  The league's most wanted, on every board of " + g.session.site.League);
}

Next LeagueList(Game& g) {
  door::Session& s = g.session;
  std::vector<records::LeagueStanding> boards = records::ReadLeagueTable(g.io);
  std::vector<records::LeagueWanted> wanted =
      records::LeagueMostWanted(boards, std::numeric_limits<size_t>::max());
  door::NewScreen(s);
  door::SendCentered(s, Color::kRed, "The League's Most Wanted: " + s.site.League);
  door::SendCentered(s, Color::kYellow, std::string(40, '-'));
  door::SendEmptyLine(s);
  if (wanted.empty()) door::SendLine(s, Color::kYellow, "No board of the league has sent its crooks yet.");
  // The title, the dashes and the empty line already take three lines of the first page.
  door::Pager pager(s, door::Pager::kHonoured, 3);
  for (size_t k = 0; k < wanted.size(); ++k) {
    const records::LeagueWanted& w = wanted[k];
    door::SendText(s, Color::kGreen, Place(k + 1));
    door::SendText(s, Color::kBlue, w.place.name);
    door::SendText(s, Color::kMagenta, "  .... ");
    door::SendText(s, Color::kWhite, w.place.rank + " (" + std::to_string(w.place.level) + ")");
    door::SendLine(s, Color::kCyan, "  of " + w.board_name);
    // A caller who stops at a More prompt goes straight back, without the closing pause.
    if (!pager.Counted()) return Next::kStreetTop;
  }
  door::SendEmptyLine(s);
  door::PauseForEnter(s);
  return Next::kStreetTop;
}

}  // namespace street
