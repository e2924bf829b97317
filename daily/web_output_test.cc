/*
 * Checks the web page as a part of the whole daily run and ReadCityPage by itself. Run carries out
 * the full maintenance in a temporary directory, returns the console text and keeps the run's web
 * problem in `problem`. The clock is fixed, and tests move it on when a later run of the same day
 * must be told from the first.
 */
#include "daily/web_output.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "daily/daily_run.h"
#include "platform/data_io.h"
#include "records/league_table.h"
#include "tests/crafted_files.h"
#include "tests/fakes.h"
#include "tests/temp_dir.h"

namespace daily {
namespace {

namespace crafted = testing_support::crafted;

using crafted::Player;
using testing_support::FakeClock;
using testing_support::ListRandom;
using testing_support::TempDir;

// All four goods get the same digit, so '5' scores 20 and gives level 5, while '1' scores 4 and
// gives level 1.
Player Crook(const std::string& first, char goods) {
  Player p;
  p.first = first;
  p.last = "Cole";
  p.house = p.car = p.business = p.furniture = goods;
  return p;
}

class WebOutputTest : public ::testing::Test {
 protected:
  WebOutputTest() {
    clock.SetDate(1990, 12, 24);
    clock.Set(6, 5, 9);
    // Ivy comes first in the file but ranks below Vera, so a page in file order would fail the
    // tests.
    dir.Write("SKULUSER", crafted::Bytes({Crook("Ivy", '1'), Crook("Vera", '5')}));
    ::mkdir("web", 0755);
  }
  // One whole run in-process; gives what the console showed.
  std::string Run(const std::string& web_dir) {
    std::ostringstream out;
    RunConsole console(out, false);
    DailyRun run(platform::SystemDataIo(), clock, random);
    run.WebDir = web_dir;
    run.BoardName = "Night Owl";
    RunDailyMaintenance("SKULBLT", run, console);
    problem = run.WebProblem;
    return out.str();
  }
  TempDir dir;
  FakeClock clock;
  ListRandom random{{0.0}};
  std::string problem;
};

TEST_F(WebOutputTest, EveryRunWritesThePagesFromTheDayAsItStands) {
  std::string report = Run("web");
  EXPECT_NE(report.find("Making sure there's news tomorrow ... Ok!\n\nWriting the web page ... Ok!\n\nAll four"),
            std::string::npos)
      << report;
  EXPECT_TRUE(problem.empty());
  std::string json = dir.Read("web/skulkton.json");
  // The closing bracket right after Ivy shows that the eight unfilled places are left out.
  EXPECT_NE(json.find("{\"place\":1,\"name\":\"Vera Cole\",\"rank\":\"Crime Lord\",\"level\":5},\n"
                      "{\"place\":2,\"name\":\"Ivy Cole\",\"rank\":\"Robber\",\"level\":1}]"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"board\":\"Night Owl\",\"as_of\":\"1990-12-24T06:05:09\""), std::string::npos);
  EXPECT_NE(dir.Read("web/index.html").find("<span class=\"name\">Vera Cole</span>"), std::string::npos);

  // A second run of the day repeats no task, but the lists and the page show
  // the newcomer.
  dir.Write("SKULUSER", crafted::Bytes({Crook("Ivy", '1'), Crook("Vera", '5'), Crook("Zed", '3')}));
  // The later time shows which files were written anew by the second run.
  clock.Set(7, 0, 0);
  // The trailing slash also checks that the directory and file name are joined without a doubled
  // one.
  std::string again = Run("web/");
  EXPECT_NE(again.find("Task #4 (hi score list): Done!\n  Done by an earlier run today; the lists are written again.\n"),
            std::string::npos)
      << again;
  EXPECT_NE(dir.Read("TENMOST").find("As of 12-24-1990 at 07:00:00"), std::string::npos);
  EXPECT_NE(dir.Read("SKULBLT").find("Zed Cole"), std::string::npos);
  json = dir.Read("web/skulkton.json");
  EXPECT_NE(json.find("{\"place\":2,\"name\":\"Zed Cole\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"as_of\":\"1990-12-24T07:00:00\""), std::string::npos);
  EXPECT_EQ(dir.Files().count("web"), 1u);
}

// The failure to write the page ends up in the report and in WebProblem; the run still counts its
// four tasks as completed.
TEST_F(WebOutputTest, AMissingWebDirIsReportedAndSpoilsNothingElse) {
  std::string report = Run("nowhere/web");
  EXPECT_NE(report.find("Writing the web page ... Failed!\n  nowhere/web/index.html."), std::string::npos)
      << report;
  EXPECT_NE(problem.find("No such file or directory"), std::string::npos) << problem;
  EXPECT_NE(report.find("All four tasks successfully completed!"), std::string::npos);
  // The lists, the hall of fame and the paper must all be there in spite of the failed page.
  for (const char* written : {"TENMOST", "SKULBLT", "SKULBLTG", "SKULBRAG", "TOPSKUL", "SKULNEWS"}) {
    EXPECT_TRUE(dir.Exists(written)) << written;
  }
}

// The same LEAGUE.DAT is read twice by one run, first with no league name set and then with one,
// so the name alone decides whether the table is shown.
TEST_F(WebOutputTest, InALeagueThePageReadsTheLeaguesTable) {
  records::LeagueStanding owl;
  owl.id = "OWL", owl.name = "Owl BBS", owl.day = records::DayNumber({1990, 12, 23}), owl.date = "12-23-1990";
  owl.top = {{"Joe Crook", "Prowler", 3, 13}};
  dir.Write(records::kLeagueFileName, records::EncodeLeagueTable({owl}));
  DailyRun run(platform::SystemDataIo(), clock, random);
  EXPECT_TRUE(ReadCityPage(run, "Night Owl").league.empty());  // LEAGUE.DAT of a league left is not shown
  run.League = "Dark";  // also a run that leaves the exchange to another
  CityPage page = ReadCityPage(run, "Night Owl");
  ASSERT_EQ(page.league.size(), 1u);
  EXPECT_EQ(page.league[0], owl);
  ASSERT_EQ(page.league_wanted.size(), 1u);
  EXPECT_EQ(page.league_wanted[0].place.name, "Joe Crook");
  // The table's entry is from 12-23 and the clock says 12-24, one day number on.
  EXPECT_EQ(page.today, owl.day + 1);
}

// An empty WebDir drops the step from the console too, and index.html must not land in the working
// directory, where an empty directory name would put it.
TEST_F(WebOutputTest, NoWebDirWritesNoPage) {
  EXPECT_EQ(Run("").find("web page"), std::string::npos);
  EXPECT_FALSE(dir.Exists("index.html"));
}

}  // namespace
}  // namespace daily
