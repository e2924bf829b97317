// The real skuleven with a web page to write. In a real browser: headless
// Chromium loads the page the run wrote for a crafted game with hostile names, and its
// DOM must hold every name as text and no script. The JSON twin is read
// back by Python's json module. Without the browser the test is skipped,
// unless SKULKTON_REQUIRE_BROWSER is set (as CI does).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/crafted_files.h"
#include "tests/paths.h"
#include "tests/run_program.h"
#include "tests/temp_dir.h"

namespace daily {
namespace {

namespace crafted = testing_support::crafted;

using testing_support::ProgramResult;
using testing_support::RunProgram;
using testing_support::TempDir;

std::string OnPath(const std::vector<std::string>& names) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    for (const std::string& name : names) {
      std::string candidate = dir + "/" + name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
  }
  return "";
}

std::string Browser() {
  const char* set = std::getenv("SKULKTON_CHROMIUM");
  return set != nullptr ? set : OnPath({"chromium", "chromium-browser"});
}

void SkipOrFail(const std::string& what) {
  if (std::getenv("SKULKTON_REQUIRE_BROWSER") != nullptr) FAIL() << what << " not found";
  GTEST_SKIP() << what << " not found";
}

std::vector<std::string> BrowserArgs(const std::string& profile) {
  std::vector<std::string> args = {"--headless",      "--disable-gpu",   "--disable-quic",
                                   "--no-first-run",  "--disable-sync",  "--disable-background-networking",
                                   "--disable-component-update",         "--user-data-dir=" + profile};
  // Chromium's own sandbox will not start as root; a sysop's user keeps it.
  if (::geteuid() == 0) args.push_back("--no-sandbox");
  return args;
}

crafted::Player Crook(const std::string& first, const std::string& last, char goods) {
  crafted::Player p;
  p.first = first;
  p.last = last;
  p.house = p.car = p.business = p.furniture = goods;
  return p;
}

// Eight plain crooks and, above them, two whose names are markup and
// terminal codes.
std::vector<crafted::Player> HostileCity() {
  std::vector<crafted::Player> players;
  const char* firsts[] = {"Ada", "Ben", "Cy", "Dot", "Eve", "Fay", "Gus", "Hal"};
  for (int i = 0; i < 8; ++i) players.push_back(Crook(firsts[i], "Plain", static_cast<char>('0' + i % 5)));
  players.push_back(Crook("<script>alert(", "1)</script>", '5'));
  players.push_back(Crook(std::string("Esc\x1b[5m\0X", 9), "<b>Bold", '5'));
  return players;
}

TEST(WebPageInABrowser, NamesShowAsTextAndNoScriptRuns) {
  std::string browser = Browser();
  if (browser.empty()) return SkipOrFail("chromium");
  std::string python = OnPath({"python3"});
  if (python.empty()) return SkipOrFail("python3");

  TempDir dir;
  ::mkdir("web", 0755);
  dir.Write("SKULKTON.CFG", "BoardName = The <i>Owl</i> & Co\nWebDir = web\n");
  dir.Write("SKULUSER", crafted::Bytes(HostileCity()));
  ASSERT_EQ(RunProgram(testing_support::BuildDir() + "/skuleven", {"-q", "SKULBLT"}).status, 0);
  // A story that would change the page if it ran as script; the second run
  // of the day repeats no task but writes the page from the paper as it is.
  dir.Write("SKULNEWS", dir.Read("SKULNEWS") +
                            "\x1b[2J<script>document.body.setAttribute('data-ran','yes')</script>\r\n");
  ASSERT_EQ(RunProgram(testing_support::BuildDir() + "/skuleven", {"-q", "SKULBLT"}).status, 0);

  std::string page = "file://" + dir.path() + "/web/index.html";
  std::vector<std::string> args = BrowserArgs(dir.path() + "/profile");
  args.push_back("--dump-dom");
  args.push_back(page);
  ProgramResult dom = RunProgram(browser, args);
  ASSERT_EQ(dom.status, 0) << dom.err;
  EXPECT_EQ(dom.out.find("<script"), std::string::npos) << dom.out;
  // The story's script would have given the body an attribute.
  EXPECT_NE(dom.out.find("<body>"), std::string::npos);
  EXPECT_EQ(dom.out.find("data-ran=\"yes\""), std::string::npos);
  EXPECT_EQ(dom.out.find("<b>"), std::string::npos);
  EXPECT_EQ(dom.out.find("<i>"), std::string::npos);
  for (const char* plain : {"Ada Plain", "Ben Plain", "Cy Plain", "Dot Plain", "Eve Plain", "Fay Plain",
                            "Gus Plain", "Hal Plain"}) {
    EXPECT_NE(dom.out.find(plain), std::string::npos) << plain;
  }
  EXPECT_NE(dom.out.find("&lt;script&gt;alert( 1)&lt;/script&gt;"), std::string::npos);
  // The run drops control bytes from names; a story may still hold them.
  EXPECT_NE(dom.out.find("Esc[5mX &lt;b&gt;Bold"), std::string::npos);
  EXPECT_NE(dom.out.find("\xe2\x86\x90[2J&lt;script&gt;document.body"), std::string::npos);
  EXPECT_NE(dom.out.find("The &lt;i&gt;Owl&lt;/i&gt; &amp; Co"), std::string::npos);

  args = BrowserArgs(dir.path() + "/profile");
  std::string shot = testing_support::BuildDir() + "/web_page.png";
  ::unlink(shot.c_str());
  args.insert(args.end(), {"--window-size=800,1000", "--screenshot=" + shot, page});
  ProgramResult picture = RunProgram(browser, args);
  ASSERT_EQ(picture.status, 0) << picture.err;
  struct stat written {};
  ASSERT_EQ(::stat(shot.c_str(), &written), 0);
  EXPECT_GT(written.st_size, 1000);

  // The JSON read back by another program to the same values.
  ProgramResult parsed = RunProgram(
      python, {"-c",
               "import json,sys\n"
               "d=json.load(open('web/skulkton.json',encoding='utf-8'))\n"
               "print(d['version'],d['board'],len(d['most_wanted']))\n"
               "for n in sorted(e['name'] for e in d['most_wanted'] if e['level']==5): print(repr(n))\n"
               "print(d['news'][-1])\n"});
  ASSERT_EQ(parsed.status, 0) << parsed.err;
  EXPECT_EQ(parsed.out,
            "1 The <i>Owl</i> & Co 10\n"
            "'<script>alert( 1)</script>'\n"
            "'Esc[5mX <b>Bold'\n"
            "\x1b[2J<script>document.body.setAttribute('data-ran','yes')</script>\n");
}

TEST(WebPageRun, AMissingWebDirFailsTheRunOnlyAfterTheRestIsDone) {
  TempDir dir;
  dir.Write("SKULKTON.CFG", "WebDir = no/such/folder\n");
  dir.Write("SKULUSER", crafted::Bytes(std::vector<crafted::Player>{Crook("Ada", "Plain", '1')}));
  ProgramResult run = RunProgram(testing_support::BuildDir() + "/skuleven", {"SKULBLT"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.starts_with("skuleven: the web page in no/such/folder was not written: "
                                  "no/such/folder/index.html."))
      << run.err;
  EXPECT_TRUE(run.err.ends_with("No such file or directory; the rest of the daily run is done\n")) << run.err;
  EXPECT_NE(run.out.find("Writing the web page ... Failed!"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("All four tasks successfully completed!"), std::string::npos);
  for (const char* written : {"TENMOST", "SKULBLT", "SKULBLTG", "SKULBRAG", "TOPSKUL", "SKULNEWS"}) {
    EXPECT_TRUE(dir.Exists(written)) << written;
  }
}

}  // namespace
}  // namespace daily
