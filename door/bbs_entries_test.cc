#include "door/bbs_entries.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "door/sysop_options.h"
#include "tests/door_harness.h"
#include "tests/paths.h"
#include "tests/run_program.h"
#include "tests/temp_dir.h"

namespace door {
namespace {

using testing_support::TempDir;

std::string SysopGuide() {
  std::ifstream file(testing_support::SourceDir() + "/docs/SYSOP.md");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The guide shows each package's entry for the paths of its examples; what
// --setup writes is that text, with the sysop's own paths.
TEST(BbsEntriesTest, EveryEntryIsTheOneTheSysopsGuideShows) {
  const std::string guide = SysopGuide();
  for (std::string_view package : BbsPackages()) {
    std::vector<BbsEntry> entries =
        BbsEntries(package, "/bbs/doors/skulkton", "/usr/local/bin/skulkton", "/usr/local/bin/skuleven");
    ASSERT_FALSE(entries.empty()) << package;
    for (const BbsEntry& entry : entries) {
      EXPECT_NE(guide.find("`bbs/" + entry.file + "`"), std::string::npos) << entry.file;
      EXPECT_NE(guide.find("\n" + entry.text + "```\n"), std::string::npos) << package << ":\n" << entry.text;
    }
  }
  EXPECT_TRUE(BbsEntries("pcboard", "/d", "/p", "/q").empty());
}

// The fields each package reads, and the door's command line in each.
TEST(BbsEntriesTest, EachEntryHasItsPackagesFieldsAndTheDoorsCommandLine) {
  const struct {
    std::string package;
    std::vector<std::string> lines;
  } cases[] = {
      {"synchronet",
       {"[prog:SKULKTON]\n", "\ncmd = /p --line stdio %f /N\n", "\nstartup_dir = /d\n", "\ntype = XTRN_DOOR32\n",
        "\nsettings = XTRN_MULTIUSER | XTRN_NATIVE | XTRN_STDIO\n", "\n[event:SKULEVEN]\n", "\ncmd = /q -q SKULBLT\n"}},
      {"enigma",
       {"module: abracadabra\n", "dropFileType: DOOR32\n", "cmd: \"/p\"\n", "cwd: \"/d\"\n", "io: stdio\n",
        "args: [ \"--line\", \"stdio\", \"{dropFilePath}\", \"/N\" ]\n", "io: socket\n",
        "args: [ \"--line\", \"tcp:127.0.0.1:{srvPort}\", \"{dropFilePath}\", \"/N\" ]\n"}},
      {"mystic", {"\nCommand: DD\n", "\nData: /p --dir /d --line stdio %Pdoor32.sys /N\n"}},
      {"wwiv", {"\nFilename: /p --dir /d --line stdio %E /N\n", "\nExec Mode: STDIO\n", "--line tcp:%Z %E /N\n"}},
      {"generic", {"#!/bin/sh\n", "\nexec '/p' --dir '/d' --line stdio \"$@\"\n"}},
  };
  for (const auto& c : cases) {
    std::vector<BbsEntry> entries = BbsEntries(c.package, "/d", "/p", "/q");
    ASSERT_EQ(entries.size(), 1u) << c.package;
    for (const std::string& line : c.lines) EXPECT_NE(entries[0].text.find(line), std::string::npos) << line;
    EXPECT_EQ(entries[0].executable, c.package == "generic");
  }
}

// The wrapper, run as a BBS would run it from a folder of its own, plays
// the call in the door directory, whatever that directory's name holds.
TEST(BbsEntriesTest, TheGenericWrapperRunsTheRealDoor) {
  TempDir work;
  std::string door_dir = work.path() + "/it's a \"door\" $HOME";
  ASSERT_EQ(mkdir(door_dir.c_str(), 0755), 0);
  testing_support::DropFileFields drop;
  work.Write("PCBOARD.SYS", drop.Bytes());
  std::ofstream(door_dir + "/SKULKTON.CFG") << "COM1 = stdio\nLocalConsole = none\nDotDelayMs = 0\n";
  std::ofstream(door_dir + "/SKULBRAG") << "brag\r\n";
  BbsEntry wrapper = BbsEntries("generic", door_dir, testing_support::BuildDir() + "/skulkton", "")[0];
  work.Write("skulkton.sh", wrapper.text);
  auto call = testing_support::RunProgram("/bin/sh", {"skulkton.sh", work.path() + "/PCBOARD.SYS"}, "\r\r\r");
  EXPECT_EQ(call.status, 0) << call.err;
  EXPECT_NE(call.out.find("Searching for you, JOHN ..."), std::string::npos) << call.out << call.err;
  EXPECT_NE(call.out.find("\f\r\nbrag\r\n"), std::string::npos);  // the door directory's own file
}

}  // namespace
}  // namespace door
