/*
 * Checks how the text of SKULKTON.CFG turns into a SiteConfig and which complaints come back
 * beside it. Most cases hand their text straight to ParseSiteConfig; the two about the file itself
 * go through LoadSiteConfig and a DataIo, so name lookup and read errors are covered as well.
 * Warnings are compared as whole texts in file order, so rewording a message in the parser means
 * changing it here too.
 */
#include "platform/site_config.h"

#include <gtest/gtest.h>

#include "tests/faulty_data_io.h"
#include "tests/temp_dir.h"

namespace platform {
namespace {

using testing_support::TempDir;

TEST(SiteConfigTest, ReadsKeysInAnyCaseAndIgnoresComments) {
  std::vector<std::string> warnings;
  SiteConfig config = ParseSiteConfig(
      "# a comment\r\n"
      "boardNAME = The Rusty Nail # trailing comment\r\n"
      "SysopFirstName=Vera\n"
      "COM1 = stdio\n"
      "RandomSeed = 42\n"
      "DotDelayMs = 0\n"
      "NameFrom = Real\n"
      "CallerCharset = UTF-8\n"
      "Door32Socket = RAW\n"
      "DailyRun = Auto\n"
      "Bulletin = CRIMEBLT\n",
      warnings);
  // The value stops before the '#' and loses the blanks around it, and the carriage return of a
  // CRLF line does not end up in it.
  EXPECT_EQ(config.BoardName, "The Rusty Nail");
  EXPECT_EQ(config.SysopFirstName, "Vera");
  // Not set in the text, so the default stays; the same goes for Com2.
  EXPECT_EQ(config.SysopLastName, "SysOp");
  EXPECT_EQ(config.Com1, "stdio");
  EXPECT_EQ(config.Com2, "/dev/ttyS1");
  EXPECT_EQ(config.RandomSeed, 42u);
  EXPECT_EQ(config.DotDelayMs, 0);
  // Settings that pick from fixed words are stored in one spelling, whatever the file wrote: Real
  // becomes real and UTF-8 becomes utf8.
  EXPECT_EQ(config.NameFrom, "real");
  EXPECT_EQ(config.CallerCharset, "utf8");
  EXPECT_EQ(config.Door32Socket, "raw");
  EXPECT_EQ(config.DailyRun, "auto");
  EXPECT_EQ(config.Bulletin, "CRIMEBLT");
  EXPECT_TRUE(warnings.empty());
}

TEST(SiteConfigTest, ReportsUnknownKeysMalformedLinesAndBadNumbers) {
  std::vector<std::string> warnings;
  SiteConfig config = ParseSiteConfig("Colour = blue\njust words\nRandomSeed = soon\nDotDelayMs = -3\nNameFrom = nick\nCallerCharset = latin1\nDoor32Socket = ssh\n"
                                      "DailyRun = nightly\nBulletin = ../BLT\n", warnings);
  // Parsing goes on after each refused line, so nine bad lines give nine warnings, counted from 1.
  // The value -3 is a whole number but below 0, and ../BLT is short enough but fails on its dots
  // and slash.
  EXPECT_EQ(warnings, (std::vector<std::string>{"SKULKTON.CFG line 1: unknown key Colour",
                                                 "SKULKTON.CFG line 2: expected Key = Value",
                                                 "SKULKTON.CFG line 3: bad value for RandomSeed: use a whole number, 0 for the clock",
                                                 "SKULKTON.CFG line 4: bad value for DotDelayMs: use a whole number of milliseconds, 0 or more",
                                                 "SKULKTON.CFG line 5: bad value for NameFrom: use alias or real",
                                                 "SKULKTON.CFG line 6: bad value for CallerCharset: use cp437 or utf8",
                                                 "SKULKTON.CFG line 7: bad value for Door32Socket: use telnet or raw",
                                                 "SKULKTON.CFG line 8: bad value for DailyRun: use auto or cron",
                                                 "SKULKTON.CFG line 9: bad value for Bulletin: use up to 12 letters and digits"}));
  // A refused value leaves its field as it was, here at the default.
  EXPECT_EQ(config.DailyRun, "cron");
  EXPECT_EQ(config.Bulletin, "SKULBLT");
  EXPECT_EQ(config.Door32Socket, "telnet");
  EXPECT_EQ(config.CallerCharset, "cp437");
  EXPECT_EQ(config.NameFrom, "alias");
  EXPECT_EQ(config.RandomSeed, 0u);
  EXPECT_EQ(config.DotDelayMs, 150);
}

TEST(SiteConfigTest, TheLeaguesNameAndBoardIdAreLettersAndDigits) {
  std::vector<std::string> warnings;
  // League and LeagueBoard get a good value first and bad ones later, so the checks below show
  // that a refused line does not wipe out what an earlier line set.
  SiteConfig config = ParseSiteConfig(
      "League = Dark7\nLeagueBoard = ALPHA\nLeagueKey = /etc/skulkton/alpha.key\nLeagueMembers = members.txt\n"
      "LeagueOutbound = /var/spool/league/out\nLeagueInbound = /var/spool/league/in\n"
      "League = Dark Side\nLeagueBoard = ../ALPHA\nLeagueBoard = ABCDEFGHI\n",
      warnings);
  EXPECT_EQ(config.League, "Dark7");
  EXPECT_EQ(config.LeagueBoard, "ALPHA");
  EXPECT_EQ(config.LeagueKey, "/etc/skulkton/alpha.key");
  EXPECT_EQ(config.LeagueMembers, "members.txt");
  EXPECT_EQ(config.LeagueOutbound, "/var/spool/league/out");
  EXPECT_EQ(config.LeagueInbound, "/var/spool/league/in");
  // Dark Side fails on its space, being only 9 characters long; ../ALPHA has just the 8 allowed
  // but not all letters and digits; ABCDEFGHI is all letters but one too long.
  EXPECT_EQ(warnings, (std::vector<std::string>{"SKULKTON.CFG line 7: bad value for League: use up to 16 letters and digits",
                                                "SKULKTON.CFG line 8: bad value for LeagueBoard: use up to 8 letters and digits",
                                                "SKULKTON.CFG line 9: bad value for LeagueBoard: use up to 8 letters and digits"}));
}

TEST(SiteConfigTest, MissingFileMeansDefaultsAndSaysSo) {
  TempDir dir;
  std::vector<std::string> warnings;
  SiteConfig config = LoadSiteConfig(SystemDataIo(), warnings);
  EXPECT_EQ(config.BoardName, "the BBS");
  EXPECT_EQ(config.LocalConsole, "auto");
  EXPECT_EQ(config.Com1, "stdio");
  // The system's own wording for the error lands in FileProblem and not in the warnings, which
  // stay empty.
  EXPECT_EQ(config.FileProblem, "No such file or directory");
  EXPECT_TRUE(warnings.empty());
}

TEST(SiteConfigTest, TheNameIsFoundInAnyCaseAndAReadFailureMeansDefaults) {
  TempDir dir;
  dir.Write("skulkton.cfg", "BoardName = Night Owl\n");
  std::vector<std::string> warnings;
  EXPECT_EQ(LoadSiteConfig(SystemDataIo(), warnings).BoardName, "Night Owl");
  testing_support::FaultyDataIo io(SystemDataIo());
  // The file exists and was read well just above, so the defaults that follow come from the failed
  // read and not from a missing file.
  io.FailCall(testing_support::FaultyDataIo::Call::kRead, 1, testing_support::FaultyDataIo::Fault::kIoError);
  SiteConfig config = LoadSiteConfig(io, warnings);
  EXPECT_EQ(config.BoardName, "the BBS");
  EXPECT_EQ(config.FileProblem, "Input/output error");
}

TEST(SiteConfigTest, RemembersTheLineEachKeyWasSetOn) {
  std::vector<std::string> warnings;
  SiteConfig config = ParseSiteConfig("# ports\n\ncom1 = /dev/ttyS4\nCOM2 = stdio\nCom1 = /dev/ttyS5\nDotDelayMs = x\n", warnings);
  EXPECT_EQ(config.LineOf("COM1"), 5);
  EXPECT_EQ(config.LineOf("com2"), 4);
  EXPECT_EQ(config.LineOf("DotDelayMs"), 0);  // a refused value sets nothing
  EXPECT_EQ(config.LineOf("BoardName"), 0);
}

}  // namespace
}  // namespace platform
