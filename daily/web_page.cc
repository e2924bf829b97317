/*
 * Renders a CityPage as one self-contained HTML page and as one JSON document. The page's helpers
 * each append a section to the same string, in the order a reader sees them, while the JSON is
 * built in one pass with LeagueJson supplying its last field. No file is read and nothing is kept
 * between calls. The city's texts go through HtmlText or Quote on their way in, as they come in
 * the PC character set and may hold markup; numbers and fixed texts are added as they are.
 */
#include "daily/web_page.h"

#include "daily/web_text.h"
#include "platform/product.h"
#include "records/number_text.h"

namespace daily {
namespace {

// The game's own colours: the caller's screen is black, and each rank gets
// one of the PC's bright colours, from white for a thug to red for a lord.
constexpr char kStyle[] =
    "body{background:#000;color:#aaa;font-family:\"DejaVu Sans Mono\",Consolas,monospace;"
    "margin:0 auto;padding:1em;max-width:80ch;line-height:1.4}"
    "h1{color:#5ff;font-size:1.4em;margin:0}"
    "h2{color:#ff5;font-size:1.1em;border-bottom:1px solid #55f;margin-top:1.5em}"
    ".board{color:#5f5}.asof{color:#5ff}"
    "ol{padding-left:3ch}li{margin:.2em 0}"
    ".name{color:#55f}.lord{color:#ff5}.days{color:#55f}"
    ".l0{color:#fff}.l1{color:#5ff}.l2{color:#5f5}.l3{color:#ff5}.l4{color:#f5f}.l5{color:#f55}"
    "pre{color:#5f5;background:#000080;padding:.5em;overflow-x:auto;white-space:pre-wrap;"
    "word-wrap:break-word;border:1px solid #55f}"
    "table{border-collapse:collapse;width:100%}th,td{text-align:left;padding:.2em .5em}"
    "th{color:#ff5}.silent{color:#555}";

// The result already has its quotation marks, so callers add none.
std::string Quote(const std::string& text) { return JsonString(text); }

// "mm-dd-yyyy" and "hh:mm:ss" as an ISO 8601 local time.
std::string IsoTime(const Stamp& stamp) {
  // A date of another length is passed on in its own order, which also keeps substr within the
  // text. "12-24-1990" with "06:05:09" becomes "1990-12-24T06:05:09".
  if (stamp.date.size() != 10) return stamp.date + "T" + stamp.time;
  return stamp.date.substr(6, 4) + "-" + stamp.date.substr(0, 2) + "-" + stamp.date.substr(3, 2) + "T" +
         stamp.time;
}

// The level is both shown and used to pick the colour: 5 gives class l5. kStyle has classes l0 to
// l5, so a new level needs a new rule there.
std::string RankSpan(const std::string& rank, int level) {
  return "<span class=\"l" + std::to_string(level) + "\">" + HtmlText(rank) + " (" + std::to_string(level) +
         ")</span>";
}

void AddMostWanted(std::string& html, const TopTen& top) {
  html += "<h2>The Top Ten Most Wanted List</h2>\n<ol>\n";
  for (const Standing& s : top) {
    // The browser numbers the list itself. Unfilled places come after the filled ones, so skipping
    // them leaves the numbers right.
    if (s.name.empty()) continue;
    html += "<li><span class=\"name\">" + HtmlText(s.name) + "</span> " +
            RankSpan(s.rank, s.level) + "</li>\n";
  }
  html += "</ol>\n";
}

void AddAllTime(std::string& html, const Reign& all_time) {
  html += "<h2>The Most Feared Criminal Of All Time</h2>\n<p>";
  if (all_time.name == kNobody) {
    html += "This town is not bad enough ... yet!";
  } else {
    // No space stands before the days because NumberText brings its own: 12 comes out as " 12".
    html += "<span class=\"lord\">" + HtmlText(all_time.name) + "</span> who reigned<span class=\"days\">" +
            records::NumberText(all_time.days) + "</span> days as Crime Lord!";
  }
  html += "</p>\n";
}

// Line ends count inside <pre>, so the paper's blank lines stay visible.
void AddNews(std::string& html, const std::vector<std::string>& news) {
  html += "<h2>The Dailey Crime Scene Post</h2>\n<pre>";
  for (const std::string& line : news) html += HtmlText(line) + "\n";
  html += "</pre>\n";
}

void AddLeague(std::string& html, const CityPage& page) {
  if (page.league.empty()) return;
  html += "<h2>The League's Most Wanted</h2>\n<ol>\n";
  for (const records::LeagueWanted& wanted : page.league_wanted) {
    html += "<li><span class=\"name\">" + HtmlText(wanted.place.name) + "</span> of <span class=\"board\">" +
            HtmlText(wanted.board_name) + "</span> " + RankSpan(wanted.place.rank, wanted.place.level) + "</li>\n";
  }
  html += "</ol>\n<h2>The League's Boards</h2>\n<table>\n"
          "<tr><th>Board</th><th>Crime Lord</th><th>Last heard</th></tr>\n";
  for (const records::LeagueStanding& board : page.league) {
    // Zero means the board is not counted as silent, and its row stays plain. A board silent for
    // 11 days gets the grey row and "(silent 11 days)" after its date.
    int silent = records::SilentDays(board, page.today);
    // The std::string in front makes + join text; two literals cannot be added. The comma before
    // the reign has no space after it, as NumberText supplies one: "Vera Cole, 3 days".
    html += std::string(silent ? "<tr class=\"silent\">" : "<tr>") + "<td>" + HtmlText(board.name) + "</td><td>" +
            (board.lord == kNobody ? std::string("none yet")
                                   : HtmlText(board.lord) + "," + records::NumberText(board.reign) + " days") +
            "</td><td>" + HtmlText(board.date) +
            (silent ? " (silent " + std::to_string(silent) + " days)" : "") + "</td></tr>\n";
  }
  html += "</table>\n";
}

// Gives null when there is no league, so the document always has the field.
std::string LeagueJson(const CityPage& page) {
  if (page.league.empty()) return "null";
  std::string json = "{\"boards\":[";
  for (size_t i = 0; i < page.league.size(); ++i) {
    const records::LeagueStanding& board = page.league[i];
    // The separator goes before an entry, not after it, so no comma is left at the end of the
    // array.
    json += std::string(i ? ",\n" : "\n") + "{\"id\":" + Quote(board.id) + ",\"name\":" + Quote(board.name) +
            ",\"crime_lord\":" + (board.lord == kNobody ? "null" : Quote(board.lord)) +
            ",\"reign\":" + std::to_string(board.reign) + ",\"last_packet\":" + Quote(board.date) +
            ",\"silent_days\":" + std::to_string(records::SilentDays(board, page.today)) + "}";
  }
  json += "],\n\"most_wanted\":[";
  for (size_t i = 0; i < page.league_wanted.size(); ++i) {
    const records::LeagueWanted& wanted = page.league_wanted[i];
    // "board" holds the board's id, which matches an "id" in the boards array; the HTML page shows
    // the board's name here instead.
    json += std::string(i ? ",\n" : "\n") + "{\"place\":" + std::to_string(i + 1) + ",\"name\":" +
            Quote(wanted.place.name) + ",\"board\":" + Quote(wanted.board_id) + ",\"rank\":" +
            Quote(wanted.place.rank) + ",\"level\":" + std::to_string(wanted.place.level) + "}";
  }
  return json + "]}";
}

}  // namespace

std::string WebPageHtml(const CityPage& page) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>" + std::string(platform::kProductTitle) + " at " +
      HtmlText(page.board) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
  html += "<h1>" + std::string(platform::kProductTitle) + "</h1>\n<p class=\"board\">" + HtmlText(page.board) + "</p>\n";
  html += "<p class=\"asof\">As of " + HtmlText(page.stamp.date) + " at " + HtmlText(page.stamp.time) + "</p>\n";
  AddMostWanted(html, page.top);
  AddAllTime(html, page.all_time);
  AddNews(html, page.news);
  AddLeague(html, page);
  return html + "</body>\n</html>\n";
}

std::string WebPageJson(const CityPage& page) {
  std::string json = "{\"version\":" + std::to_string(kWebDataVersion) + ",\"board\":" + Quote(page.board) +
                     ",\"as_of\":" + Quote(IsoTime(page.stamp)) + ",\n\"most_wanted\":[";
  // Counts unfilled places too, so a number is the position in page.top whatever is skipped.
  int place = 0;
  // Changes only once an entry has been written. Going by the place number instead would put a
  // comma first if the first place were skipped.
  const char* separator = "\n";
  for (const Standing& s : page.top) {
    ++place;
    if (s.name.empty()) continue;
    json += std::string(separator) + "{\"place\":" + std::to_string(place) + ",\"name\":" +
            Quote(s.name) + ",\"rank\":" + Quote(s.rank) + ",\"level\":" + std::to_string(s.level) + "}";
    separator = ",\n";
  }
  json += "],\n\"all_time\":";
  if (page.all_time.name == kNobody) {
    json += "null";
  } else {
    json += "{\"name\":" + Quote(page.all_time.name) + ",\"days\":" + std::to_string(page.all_time.days) + "}";
  }
  json += ",\n\"news\":[";
  // With no news the array closes at once as "[]"; blank lines of the paper are kept as empty
  // strings.
  for (size_t i = 0; i < page.news.size(); ++i) json += (i ? ",\n" : "\n") + Quote(page.news[i]);
  json += "],\n\"league\":" + LeagueJson(page);
  return json + "}\n";
}

}  // namespace daily
