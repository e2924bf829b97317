/*
 * Lays out the league's standings as two bulletins with the same wording, one plain and one in
 * colour. Rows builds the page as rows of coloured pieces; the plain form joins the texts and
 * drops the colours, while the colour form puts an ANSI sequence before each piece. Boards are
 * listed in the order given, and nothing is written to disk here: the caller gets the lines.
 */
#include "daily/league_bulletin.h"

#include <utility>

#include "daily/hall_of_fame.h"
#include "platform/pc_colors.h"
#include "platform/product.h"

namespace daily {
namespace {

// A line as pieces, each after its colour (a PC colour number).
using Piece = std::pair<int, std::string>;
using Row = std::vector<Piece>;

constexpr int kBlue = platform::kBrightBlue, kGreen = platform::kBrightGreen, kCyan = platform::kBrightCyan,
              kRed = platform::kBrightRed, kMagenta = platform::kBrightMagenta, kYellow = platform::kYellow,
              kWhite = platform::kWhite;

const std::string kIndent = "           ";

// Pads so that the names line up whatever the width of the number: place 1 gives 11 spaces and "1.
// ", place 10 gives 10 spaces and "10.  ", 15 characters either way. The subtraction is unsigned,
// so the number with its dot and blanks must not be longer than that.
std::string PlaceLabel(size_t place) {
  std::string number = std::to_string(place) + ".  ";
  return std::string(kIndent.size() + 4 - number.size(), ' ') + number;
}

// A missing Crime Lord may be the kNobody name or an empty one, and neither is shown with a reign.
std::string LordText(const records::LeagueStanding& board) {
  if (board.lord == kNobody || board.lord.empty()) return "no Crime Lord yet";
  return board.lord + ", who reigned " + std::to_string(board.reign) + (board.reign == 1 ? " day" : " days");
}

std::vector<Row> Rows(const std::string& league, const std::vector<records::LeagueStanding>& boards, int today,
                      const Stamp& stamp) {
  // The first row has to stay an empty one, because the colour bulletin overwrites that line.
  std::vector<Row> rows = {
      {},
      {{kGreen, std::string(32, ' ') + std::string(platform::kProductTitle)}},
      {{kRed, "                    The League's Ten Most Wanted: " + league}},
      {{kYellow, "                         ----------------------------"}},
      {{kCyan, "                         As of " + stamp.date + " at " + stamp.time}},
      {},
  };
  std::vector<records::LeagueWanted> wanted = records::LeagueMostWanted(boards);
  for (size_t k = 0; k < wanted.size(); ++k) {
    const records::LeagueWanted& w = wanted[k];
    rows.push_back({{kGreen, PlaceLabel(k + 1)},
                    {kBlue, w.place.name},
                    {kMagenta, "  .... "},
                    {kWhite, w.place.rank + " (" + std::to_string(w.place.level) + ")"},
                    {kCyan, "  of " + w.board_name}});
  }
  if (wanted.empty()) rows.push_back({{kYellow, kIndent + "No board of the league has sent its crooks yet."}});
  rows.push_back({});
  rows.push_back({{kWhite, "                    Each Board's Crime Lord Of All Time"}});
  rows.push_back({{kMagenta, kIndent + "--------------------------------------------------------"}});
  for (const records::LeagueStanding& board : boards) {
    Row row = {{kYellow, kIndent + board.name + ": "}, {kGreen, LordText(board)}, {kCyan, "  (last packet " + board.date}};
    // Zero leaves the remark out. The closing bracket is a piece of its own so that it follows the
    // remark and is cyan again.
    if (int silent = records::SilentDays(board, today)) row.push_back({kRed, ", silent for " + std::to_string(silent) + " days"});
    row.push_back({kCyan, ")"});
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

std::vector<std::string> LeagueBulletinLines(const std::string& league, const std::vector<records::LeagueStanding>& boards,
                                             int today, const Stamp& stamp) {
  std::vector<std::string> lines;
  for (const Row& row : Rows(league, boards, today, stamp)) {
    std::string line;
    for (const Piece& piece : row) line += piece.second;
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> LeagueColourBulletinLines(const std::string& league,
                                                   const std::vector<records::LeagueStanding>& boards, int today,
                                                   const Stamp& stamp) {
  std::vector<std::string> lines;
  for (const Row& row : Rows(league, boards, today, stamp)) {
    std::string line;
    for (const Piece& piece : row) line += platform::AnsiSequence(piece.first) + piece.second;
    lines.push_back(std::move(line));
  }
  // Index 0 exists even with no boards, since Rows starts with six fixed rows. Clearing the screen
  // takes the place of the blank line, so both bulletins have the same number of lines.
  lines[0] = "\x1b[2J";
  return lines;
}

}  // namespace daily
