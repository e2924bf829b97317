#include "street/happenings.h"

#include <gtest/gtest.h>

#include "records/event_log.h"
#include "street/street_fixture.h"

namespace street {
namespace {

TEST(HappeningMatchesTest, DateFilterRules) {
  const std::string header = "On 12-19-1990 at 14:05:33 -";
  struct Case {
    const char* line;
    const char* filter;
    bool matches;
  } cases[] = {
      {header.c_str(), "12-19-1990", true},  {header.c_str(), "12-18-1990", true},
      {header.c_str(), "12-20-1990", false}, {header.c_str(), "11-30-1990", true},
      {header.c_str(), "01-01-1991", false}, {header.c_str(), "12-31-1989", true},
      {header.c_str(), "A", true},           {header.c_str(), "12-25-91", true},
      {header.c_str(), "12-19-2000", false}, {"On 01-02-1991 at 00:00:01 -", "12-19-1990", true},
      {"JOHN bought a Shack.", "A", false},  {"", "A", false},
      {"x:", "12-19-1990", false},           {"x:", "A", true},
      // A date not written as the door writes it is still read loosely.
      {"On  1-02-1991 at 00:00:01 -", "12-19-1990", true}, {"On 12-19-19x0 at 10:00:00 -", "12-19-1990", false},
      // A filter's year with a fraction: a header's whole year is below it.
      {"On 12-19-0090 at 10:00:00 -", "12-19-90.5", false}, {"On 12-19-0091 at 10:00:00 -", "12-19-90.5", true},
  };
  for (const Case& c : cases) EXPECT_EQ(HappeningMatches(c.line, c.filter), c.matches) << c.line << " / " << c.filter;
}

std::string Entry(const std::string& date, const std::string& event) {
  return records::LogEntry(event, date, "10:00:00");
}

std::string Listed(const std::string& date, const std::string& event) {
  return "On " + date + " at 10:00:00 -\r\n" + event + "\r\n";
}

const std::string kPrompt = "\r\nHappenings since (mm-dd-yyyy), (A)ll, ( Enter )=12-19-1990? ";

TEST(HappeningsViewerTest, EnterListsFromTheFirstEntryOfTheLastVisit) {
  StreetFixture f;
  f.remote.dir.Write(records::kLogFileName, Entry("12-17-1990", "Old news.") + Entry("12-19-1990", "Fresh news.") +
                                                Entry("12-20-1990", "Newer news."));
  f.Type("\r\r");
  EXPECT_EQ(HappeningsViewer(f.g), Next::kStreetTop);
  EXPECT_EQ(f.Sent(), kPrompt + "\r\n\f\r\nSearching ...\r\n\r\n" + Listed("12-19-1990", "Fresh news.") + "\r\n" +
                          Listed("12-20-1990", "Newer news.") + kPause);
}

TEST(HappeningsViewerTest, NothingOnOrAfterTheDateOrNoLogAtAll) {
  for (bool log_exists : {true, false}) {
    StreetFixture f;
    if (log_exists) f.remote.dir.Write(records::kLogFileName, Entry("12-17-1990", "Old news."));
    f.Type("12-18-1990\r\r");
    HappeningsViewer(f.g);
    std::string none = "No evil doing went on during or after the date you specified!";
    EXPECT_TRUE(f.Sent().ends_with("\f\r\nSearching ...\r\n\r\n" + Centre(none.size()) + none + "\r\n" + kPause))
        << f.Sent();
  }
}

TEST(HappeningsViewerTest, CapitalAIsADateBeforeEverythingAndSmallAShowsTheWholeLog) {
  std::string log = "Before any entry\r\n" + Entry("12-17-1990", "Old news.");
  StreetFixture capital;
  capital.remote.dir.Write(records::kLogFileName, log);
  capital.Type("A\r\r");
  HappeningsViewer(capital.g);
  EXPECT_TRUE(capital.Sent().ends_with("Searching ...\r\n\r\n" + Listed("12-17-1990", "Old news.") + kPause));

  StreetFixture small;
  small.remote.dir.Write(records::kLogFileName, log);
  small.Type("a\r\r");
  HappeningsViewer(small.g);
  EXPECT_EQ(small.Sent(), kPrompt + "a\r\n\f\r\nBefore any entry\r\n\r\n" + Listed("12-17-1990", "Old news.") + kPause);
}

TEST(HappeningsViewerTest, ALogWrittenByAnotherProgramShowsItsControlBytesAsBlanks) {
  // A colour, a clear screen and a bell in an entry's text and in its header.
  const std::string log = "On 12-19-1990 at 10:00:00 -\x1b[2J\r\nJOHN \x1b[5;31mblinks\a\x7f\r\n";
  const std::string shown = "On 12-19-1990 at 10:00:00 - [2J\r\nJOHN  [5;31mblinks  \r\n";
  for (const char* typed : {"\r\r", "a\r\r"}) {
    StreetFixture f;
    f.remote.dir.Write(records::kLogFileName, log);
    f.Type(typed);
    HappeningsViewer(f.g);
    EXPECT_NE(f.Sent().find(shown), std::string::npos) << typed << f.Sent();
    EXPECT_EQ(f.Sent().find_first_of("\x1b\a\x7f"), std::string::npos) << typed;
  }
}

// With nobody watching the local screen the log's lines go to the caller
// by the quicker way: the same bytes as when the sysop watches, paged or
// non-stop, with or without graphics.
TEST(HappeningsViewerTest, TheCallerGetsTheSameBytesWithOrWithoutTheSysopsScreen) {
  std::string log = "Before any entry\r\n";
  for (int n = 1; n <= 400; ++n) {
    log += Entry(n % 2 == 0 ? "12-17-1990" : "12-19-1990", "JOHN \x1b[5mblinks\a " + std::to_string(n) + " times");
  }
  const std::pair<const char*, bool> cases[] = {
      {"\r\r\r\rns\r\r", true}, {"a\r\r\r\rns\r\r", true}, {"12-18-1990\r\rn\r\r", false}};
  for (const auto& [typed, to_the_end] : cases) {
    for (bool graphics : {false, true}) {
      std::string sent[2];
      for (bool headless : {false, true}) {
        StreetFixture f(graphics);
        f.s.HeadlessConsole = headless;
        f.remote.dir.Write(records::kLogFileName, log);
        f.Type(typed);
        HappeningsViewer(f.g);
        sent[headless] = f.Sent();
      }
      EXPECT_EQ(sent[0], sent[1]) << typed << graphics;
      EXPECT_EQ(sent[1].find("JOHN  [5mblinks  399 times\r\n") != std::string::npos, to_the_end) << typed;
    }
  }
}

TEST(HappeningsViewerTest, WholeLogWhileThereIsNoneIsOnlyThePause) {
  StreetFixture f;
  f.Type("a\r\r");
  EXPECT_EQ(HappeningsViewer(f.g), Next::kStreetTop);
  EXPECT_EQ(f.Sent(), kPrompt + "a\r\n\f\r\n" + kPause);
}

TEST(HappeningsViewerTest, ADotForEveryTwentyLinesSearched) {
  StreetFixture f;
  std::string log;
  for (int i = 0; i < 14; ++i) log += Entry("12-01-1990", "Old news.");  // 42 lines
  log += Entry("12-19-1990", "Fresh news.");
  f.remote.dir.Write(records::kLogFileName, log);
  f.Type("\r\r");
  HappeningsViewer(f.g);
  EXPECT_NE(f.Sent().find("Searching .....\r\n\r\nOn 12-19-1990"), std::string::npos) << f.Sent();
}

// The search reads the log 64 KB at a time: an entry found in a later
// piece, on the last line of a piece, or on the file's last line with no
// line end is listed with the lines after it, and every line read on the
// way, LF alone or CR LF, counts for the dots.
TEST(HappeningsViewerTest, TheFirstEntryOfTheDateIsFoundWhereverItStandsInTheLog) {
  std::string old;
  size_t old_lines = 0;
  for (int i = 0; old.size() < 70000; ++i, old_lines += 3) {
    old += i % 3 == 0 ? "On 12-01-1990 at 10:00:00 -\nOld news.\n\n" : Entry("12-01-1990", "Old news " + std::to_string(i) + ".");
  }
  const std::string fresh = "On 12-19-1990 at 10:00:00 -";
  struct Case {
    std::string log, listed;
    size_t lines_read;
  } cases[] = {
      {old + Entry("12-19-1990", "Fresh news.") + "after\r\n", fresh + "\r\nFresh news.\r\nafter\r\n", old_lines + 2},
      {old + fresh, fresh + "\r\n", old_lines + 1},
      {std::string(65536 - 28, 'x') + "\n" + fresh + "\nlast\n", fresh + "\r\nlast\r\n", 2},
      {std::string(65536 - 29, 'x') + "\n" + fresh + "\r\nlast", fresh + "\r\nlast\r\n", 2},
  };
  for (const Case& c : cases) {
    StreetFixture f;
    f.remote.dir.Write(records::kLogFileName, c.log);
    f.Type("\r\r");
    HappeningsViewer(f.g);
    std::string searched = "Searching ..." + std::string(c.lines_read / 20, '.') + "\r\n\r\n";
    EXPECT_NE(f.Sent().find(searched + c.listed + kPause), std::string::npos) << c.lines_read << f.Sent();
  }
}

TEST(HappeningsViewerTest, PagesAfterTwentyMoreLinesAndStopsOnN) {
  StreetFixture f;
  std::string log = Entry("12-19-1990", "First.");
  for (int i = 1; i <= 30; ++i) log += "line " + std::to_string(i) + "\r\n";
  f.remote.dir.Write(records::kLogFileName, log);
  f.Type("\rn\r\r");
  HappeningsViewer(f.g);
  const std::string& sent = f.Sent();
  // The header and its event count as two lines of the first page.
  size_t more = sent.find("More: (H)elp? ");
  ASSERT_NE(more, std::string::npos);
  EXPECT_NE(sent.rfind("line 19\r\n\r\n{ 45 min. left } ", more), std::string::npos) << sent;
  EXPECT_EQ(sent.find("line 20"), std::string::npos);
  EXPECT_TRUE(sent.ends_with(kPause));
  // The stop ends that listing only: the next one runs to its end.
  f.ClearSent();
  f.Type("\r\r\r");
  HappeningsViewer(f.g);
  EXPECT_NE(f.Sent().find("line 30\r\n"), std::string::npos) << f.Sent();
}

}  // namespace
}  // namespace street
