/*
 * Collects what the city's web page shows and writes it in two forms. ReadCityPage fills a
 * CityPage from the run and the door's files, and WriteWebPages renders that one value as HTML and
 * as JSON, so both show the same moment.
 */
#include "daily/web_output.h"

#include "daily/door_files.h"
#include "daily/newspaper.h"
#include "daily/top_list.h"
#include "platform/find_file.h"
#include "platform/replace_file.h"
#include "records/league_table.h"

namespace daily {
namespace {

constexpr size_t kHeaderLines = 6;

// The paper's stories: its lines below the header, without the blank lines
// that end it.
std::vector<std::string> Stories(std::vector<std::string> paper) {
  const std::vector<std::string> header = NewspaperHeader(platform::Date{});
  // The header is built with an empty date because only its second line is compared. A paper
  // without that line keeps all its lines, and the size test guards both the index and the erase.
  if (paper.size() >= kHeaderLines && paper[1] == header[1]) {
    paper.erase(paper.begin(), paper.begin() + kHeaderLines);
  }
  while (!paper.empty() && paper.back().find_first_not_of(' ') == std::string::npos) paper.pop_back();
  return paper;
}

// "web" and "web/" both give "web/index.html"; an empty `dir` gives the bare name.
std::string InDir(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

}  // namespace

CityPage ReadCityPage(DailyRun& run, const std::string& board) {
  CityPage page;
  page.board = board;
  page.stamp = Stamp{platform::DateText(run.clock.Today()), platform::TimeText(run.clock.Now())};
  page.top = RunTopTen(run);
  std::string hall = ReadFileBytes(run.io, platform::FindDoorFile(kHallOfFameName)).value_or("");
  page.all_time = DecodeHallOfFame(hall).all_time;
  // Outside a league these fields stay empty, even when a LEAGUE.DAT is still there.
  if (!run.League.empty()) {
    page.league = records::ReadLeagueTable(run.io);
    page.league_wanted = records::LeagueMostWanted(page.league);
    page.today = records::DayNumber(run.clock.Today());
  }
  page.news = Stories(ReadTextLines(run.io, platform::FindDoorFile(kNewsName)).value_or(std::vector<std::string>{}));
  return page;
}

void WriteWebPages(platform::DataIo& io, const std::string& dir, const CityPage& page) {
  platform::ReplaceFile(io, InDir(dir, kWebPageName), WebPageHtml(page));
  platform::ReplaceFile(io, InDir(dir, kWebDataName), WebPageJson(page));
}

}  // namespace daily
