/*
 * Calls RunSysopOption directly, with string streams and a fake clock, and checks the status, the
 * text and the files it leaves. Some drop file tests write with --make-drop and read back through
 * ReadDropFile or --show-drop, which holds writer and reader to the same call; others give
 * --show-drop bytes of their own. The setup tests copy the supplied game directory and start the
 * built daily program, so that program must exist before they run. Commands get relative file
 * names while results are looked up through the TempDir, so the TempDir has to be the working
 * directory by then.
 */
#include "door/sysop_options.h"

#include <sys/stat.h>

#include "door/bbs_entries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "door/carrier.h"
#include "door/drop_exchange.h"
#include "tests/door_harness.h"
#include "tests/paths.h"

namespace door {
namespace {

using testing_support::RemoteSession;
using testing_support::TempDir;

// An empty status means the words were left to a call, which differs from a command that ended
// with 0.
struct Ran {
  std::optional<int> status;
  std::string out, err;
};

// The default sources hold empty paths, which will do for every command but --setup, the only one
// to use them.
Ran RunOption(const std::vector<std::string>& args, const SetupSources& sources = {}) {
  testing_support::FakeClock clock;
  std::ostringstream out, err;
  Ran ran;
  ran.status = RunSysopOption(args, sources, clock, out, err);
  ran.out = out.str();
  ran.err = err.str();
  return ran;
}

// Covers both ways to be no command: a first word without a leading "-", and no words at all,
// where args[0] must not be touched. A command without its file is still a command, and is refused
// with its own usage line.
TEST(SysopOptionsTest, ACallsCommandLineIsNoSysopCommand) {
  EXPECT_FALSE(RunOption({"PCBOARD.SYS", "/N"}).status.has_value());
  EXPECT_FALSE(RunOption({}).status.has_value());
  Ran usage = RunOption({"--show-drop"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.err, "usage: skulkton --show-drop FILE\n");
}

// Every kind of test drop file is one the door reads back as asked.
TEST(SysopOptionsTest, MadeDropFilesReadBackAsTheCallAsked) {
  // `setting` is the line expected for a remote caller; the local rows leave it empty and it is
  // not compared for them.
  struct Case {
    std::string file;
    std::vector<std::string> options;
    std::string name, setting;
    bool graphics, local;
  };
  // The first row gives no options and so pins the defaults. The others put the options in
  // differing orders, and the lower-case door32.sys shows that the kind is found whatever the case
  // of the name.
  const Case cases[] = {
      {"PCBOARD.SYS", {}, "TEST Caller", "", true, true},
      {"PCBOARD.SYS", {"--name", "Kim Tanaka", "--remote", "--plain", "--minutes", "30"}, "Kim Tanaka", "stdio",
       false, false},
      {"DOOR32.SYS", {"--name", "Kim Tanaka", "--minutes", "30"}, "Kim Tanaka", "", true, true},
      {"door32.sys", {"--remote", "--handle", "4", "--minutes", "30", "--name", "Nightjar"}, "Nightjar", "telnet:4",
       true, false},
      {"DOOR.SYS", {"--minutes", "30", "--name", "Kim Tanaka", "--plain"}, "Kim Tanaka", "", false, true},
      {"DOOR.SYS", {"--remote", "--minutes", "30", "--name", "Kim Tanaka"}, "Kim Tanaka", "stdio", true, false},
  };
  for (const Case& c : cases) {
    RemoteSession remote;
    std::vector<std::string> args{"--make-drop", c.file};
    args.insert(args.end(), c.options.begin(), c.options.end());
    Ran made = RunOption(args);
    // Has to stop the test on failure, since everything below reads the file just made.
    ASSERT_EQ(made.status, 0) << c.file << made.err;
    // Set before the drop file is read and the line selected: the remote PCBOARD.SYS and DOOR.SYS
    // rows expect this "stdio", while the DOOR32.SYS row gets its line from --handle.
    remote.s.site.Com1 = "stdio";
    remote.s.DropFilePath = c.file;
    std::string problem;
    ASSERT_TRUE(ReadDropFile(remote.s, problem)) << c.file << ": " << problem;
    EXPECT_EQ(remote.s.CallerName, c.name) << c.file;
    EXPECT_EQ(remote.s.caller.Graphics, c.graphics) << c.file;
    // Each row with options includes --minutes 30, so 30 * 60 = 1800 seconds; the row without any
    // gets the default hour, 3600. A new row with options but no --minutes would break this rule.
    bool expect_minutes = c.options.size() > 0;
    EXPECT_DOUBLE_EQ(remote.s.time.SecondsLeft(), expect_minutes ? 1800 : 3600) << c.file;
    // Selecting the line must not end the session; the local mode and line setting are compared
    // after it.
    EXPECT_FALSE(remote.Ends([&] { SelectLine(remote.s); }));
    EXPECT_EQ(remote.s.caller.LocalMode, c.local) << c.file;
    if (!c.local) {
      EXPECT_EQ(CallerLineSetting(remote.s), c.setting) << c.file;
    }
  }
}

// Checks the record byte by byte, because a mistake shared by the writer and the reader would go
// unnoticed when a file is only read back. The text fields have fixed widths and are filled up
// with blanks.
TEST(SysopOptionsTest, MadePcboardRecordHoldsItsFieldsWhereTheBbsPutsThem) {
  TempDir dir;
  ASSERT_EQ(RunOption({"--make-drop", "PCBOARD.SYS", "--name", "Vera Cole", "--minutes", "300"}).status, 0);
  std::string bytes = dir.Read("PCBOARD.SYS");
  // An assertion, as substr throws when its start lies beyond the end of a shorter record.
  ASSERT_EQ(bytes.size(), 128u);
  EXPECT_EQ(bytes.substr(0, 2), "-1");
  EXPECT_EQ(bytes.substr(11, 1), "Y");
  EXPECT_EQ(bytes.substr(18, 5), "Local");
  EXPECT_EQ(bytes.substr(25, 15), "Vera           ");
  EXPECT_EQ(bytes.substr(84, 25), "Vera Cole" + std::string(16, ' '));
  // The low byte comes first: 0x2C + 0x01 * 256 = 44 + 256 = 300, a number too large for one byte,
  // so the order shows. The explicit length 2 matters below, where a plain literal would end at
  // its first NUL.
  EXPECT_EQ(bytes.substr(109, 2), std::string("\x2C\x01", 2));  // 300
  EXPECT_EQ(bytes.substr(63, 2), std::string("\0\0", 2));       // download kilobytes: a number, not blanks
  EXPECT_EQ(bytes.substr(78, 2), std::string("\0\0", 2));       // credit minutes
  EXPECT_EQ(bytes.substr(125, 1), "0");
}

TEST(SysopOptionsTest, MakeDropRefusesWhatItCannotUse) {
  TempDir dir;
  // The first three are turned down by the option parser, whose text MakeDrop prefixes with
  // "skulkton "; the last never gets that far, as RunSysopOption takes no word with a leading "-"
  // for the file.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--make-drop", "drop", "--minutes", "lots"}, "skulkton --make-drop: cannot use --minutes lots\n"},
      {{"--make-drop", "drop", "--colour"}, "skulkton --make-drop: cannot use --colour\n"},
      {{"--make-drop", "drop", "--name"}, "skulkton --make-drop: cannot use --name\n"},      {{"--make-drop", "--help"}, "usage: skulkton --make-drop FILE [--name TEXT] [--minutes N] [--graphics|--plain]"
                                  " [--local|--remote] [--handle N]\n"},
  };
  for (const auto& [args, message] : cases) {
    Ran ran = RunOption(args);
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.err, message);
  }
  // Looked at after all the cases, which share one directory: no refusal may have created a file,
  // not even one named after an option.
  EXPECT_FALSE(dir.Exists("drop"));
  EXPECT_FALSE(dir.Exists("--help"));
}

// What --show-drop says of a file --make-drop wrote is the call as asked,
// whatever its kind.
TEST(SysopOptionsTest, ShowDropOfAMadeDropFileShowsTheOptionsGiven) {
  TempDir dir;
  // Gives the remote PCBOARD.SYS and DOOR.SYS cases their "stdio"; the DOOR32.SYS case names its
  // handle instead.
  dir.Write("SKULKTON.CFG", "COM1 = stdio\n");
  const struct {
    std::string file;
    std::vector<std::string> options;
    std::string graphics, line;
  } kCases[] = {
      {"PCBOARD.SYS", {"--plain", "--remote"}, "off", "stdio"},
      {"PCBOARD.SYS", {"--graphics", "--local"}, "on (ANSI colour)", "none (a local game at the sysop's console)"},
      {"DOOR32.SYS", {"--plain", "--remote", "--handle", "5"}, "off", "telnet:5"},
      {"DOOR.SYS", {"--graphics", "--remote"}, "on (ANSI colour)", "stdio"},
  };
  for (const auto& c : kCases) {
    // 42 minutes must come back as 42 * 60 = 2520 seconds for each kind of file.
    std::vector<std::string> args{"--make-drop", c.file, "--name", "Dale Finch", "--minutes", "42"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(RunOption(args).status, 0) << c.file;
    Ran shown = RunOption({"--show-drop", c.file});
    ASSERT_EQ(shown.status, 0) << shown.err;
    // Only the part after this heading is searched, so that the raw fields listed above it cannot
    // satisfy a check. Without the heading, find gives npos and substr throws.
    const std::string taken = shown.out.substr(shown.out.find("As the door takes it:\n"));
    const std::string lines[] = {"  caller         \"Dale Finch\"\n", "  time left      2520 seconds\n",
                                 "  graphics       " + c.graphics + "\n", "  caller's line  " + c.line + "\n"};
    for (const std::string& line : lines) {
      EXPECT_NE(taken.find(line), std::string::npos) << c.file << ": " << line << taken;
    }
    // A number field filled with blanks would read as 0x20 + 0x20 * 256 = 32 + 8192 = 8224, so
    // this number must appear nowhere in the dump.
    EXPECT_EQ(shown.out.find("8224"), std::string::npos) << shown.out;  // two blanks read as a number
  }
}

TEST(SysopOptionsTest, ShowDropListsTheLinesAsReadAndWhatTheDoorTakes) {
  TempDir dir;
  dir.Write("SKULKTON.CFG", "NameFrom = real\n");
  dir.Write("DOOR32.SYS", "2\r\n7\r\n38400\r\nFrostline\r\n12\r\nKim Tanaka\r\nNightjar\r\n20\r\n53\r\n1\r\n");
  Ran ran = RunOption({"--show-drop", "DOOR32.SYS"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  // Compared whole, so any change to the dump's wording, order or column widths has to be made
  // here too.
  EXPECT_EQ(ran.out,
            "DOOR32.SYS: DOOR32.SYS\n"
            "  10 lines\n"
            "  line 1   comm type                   \"2\"\n"
            "  line 2   comm or socket handle       \"7\"\n"
            "  line 3   baud rate                   \"38400\"\n"
            "  line 5   user record                 \"12\"\n"
            "  line 6   real name                   \"Kim Tanaka\"\n"
            "  line 7   handle                      \"Nightjar\"\n"
            "  line 9   time left in minutes        \"53\"\n"
            "  line 10  emulation                   \"1\"\n"
            "  line 11  node                        (missing)\n"
            "As the door takes it:\n"
            "  caller         \"Kim Tanaka\"\n"
            "  first name     \"Kim\"\n"
            "  last name      \"Tanaka\"\n"
            "  time left      3180 seconds\n"
            "  graphics       on (ANSI colour)\n"
            "  local display  on\n"
            "  port           \"telnet:7\"\n"
            "  caller's line  telnet:7\n"
            "  speed          \"38400\"\n"
            "  written back   never\n");
}

TEST(SysopOptionsTest, ShowDropOfPcboardSysHidesThePasswordAndShowsOddBytes) {
  TempDir dir;
  testing_support::DropFileFields drop;
  // COM3 has no line in this setup, so the door would refuse the call; --show-drop still succeeds
  // and says why.
  drop.port = '3';
  std::string bytes = drop.Bytes();
  // The first name starts at byte 25, so this is its sixth character, right after "JOHN " in the
  // dump.
  bytes[30] = '\0';  // a NUL inside the first name's padding
  dir.Write("PCBOARD.SYS", bytes);
  Ran ran = RunOption({"--show-drop", "PCBOARD.SYS"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_NE(ran.out.find("  field 12 first name                  \"JOHN \\x00         \"\n"), std::string::npos)
      << ran.out;
  EXPECT_NE(ran.out.find("  field 13 password                    (not shown)\n"), std::string::npos);
  // Searches the whole output, as the password could also leak outside its own field.
  EXPECT_EQ(ran.out.find("SECRET"), std::string::npos);
  EXPECT_NE(ran.out.find("  field 26 minutes left                45\n"), std::string::npos);
  // Such a file is refused, and so never written back.
  EXPECT_NE(ran.out.find("  caller's line  none: COM3: is no port the door knows (Bad Com)\n"
                         "  speed          \"2400 \"\n"
                         "  written back   never: the door turns the call away (Bad Com)\n"),
            std::string::npos)
      << ran.out;
  // The same fields with a port the door does have; Bytes() builds the record anew, so the NUL is
  // gone as well.
  drop.port = '1';
  dir.Write("PCBOARD.SYS", drop.Bytes());
  Ran taken = RunOption({"--show-drop", "PCBOARD.SYS"});
  EXPECT_NE(taken.out.find("  caller's line  stdio\n"), std::string::npos) << taken.out;
  EXPECT_NE(taken.out.find("  written back   yes, at the end of the call\n"), std::string::npos) << taken.out;

  Ran missing = RunOption({"--show-drop", "nothing.sys"});
  EXPECT_EQ(missing.status, 1);
  // Only the beginning is compared, because the system's own error text follows it.
  EXPECT_TRUE(missing.err.starts_with("skulkton --show-drop: cannot open nothing.sys: ")) << missing.err;
}

// The supplied game files and the real daily program.
TEST(SysopOptionsTest, SetupCopiesTheGameRunsTheDailyProgramOnceAndKeepsWhatIsThere) {
  TempDir work;
  // In the order of SetupSources: game directory, daily program, door program.
  SetupSources sources{testing_support::SourceDir() + "/game", testing_support::BuildDir() + "/skuleven",
                       testing_support::BuildDir() + "/skulkton"};
  Ran first = RunOption({"--setup", "door"}, sources);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find("copied SKULKTON.CFG\n"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("Ran the daily program once"), std::string::npos);
  // Files only the daily run makes, and its own paper in place of the supplied one.
  EXPECT_TRUE(work.Exists("door/SKULUSER"));
  EXPECT_TRUE(work.Exists("door/JUMPLIST"));
  // Read as binary, so that the comparison is of exact bytes.
  std::ifstream supplied(sources.template_dir + "/SKULNEWS", std::ios::binary);
  std::string supplied_news((std::istreambuf_iterator<char>(supplied)), std::istreambuf_iterator<char>());
  EXPECT_NE(work.Read("door/SKULNEWS"), supplied_news);
  // The first day's lists and bulletins, dated the day of the setup.
  for (const char* list : {"door/TENMOST", "door/SKULBRAG", "door/SKULBLT", "door/SKULBLTG"}) {
    EXPECT_TRUE(work.Exists(list)) << list;
    EXPECT_EQ(work.Read(list).find("11-23-1990"), std::string::npos) << list;
  }
  // Counted so that the check at the end can tell a real game directory from an empty one, for
  // which this loop would pass without testing anything.
  size_t template_files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(sources.template_dir)) {
    std::string name = entry.path().filename().string();
    // Folders and names with a leading dot are not expected in the new directory; .gitattributes
    // is checked for below.
    if (!entry.is_regular_file() || name.starts_with(".")) continue;
    ++template_files;
    EXPECT_TRUE(work.Exists("door/" + name)) << name;
  }

  // Stands for a sysop's own settings and a game in play, neither of which a second setup may
  // overwrite.
  work.Write("door/SKULKTON.CFG", "BoardName = Mine\n");
  work.Write("door/SKULUSER", std::string(70, 'x'));
  // Kept to show that the daily program did not run again, as a second run could write a new
  // paper.
  std::string news = work.Read("door/SKULNEWS");
  Ran second = RunOption({"--setup", "door"}, sources);
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_NE(second.out.find("kept   SKULKTON.CFG (already there)\n"), std::string::npos);
  EXPECT_EQ(second.out.find("copied"), std::string::npos) << second.out;
  EXPECT_NE(second.out.find("already in play: the daily run was not started"), std::string::npos);
  EXPECT_EQ(work.Read("door/SKULKTON.CFG"), "BoardName = Mine\n");
  EXPECT_EQ(work.Read("door/SKULNEWS"), news);
  EXPECT_GT(template_files, 30u);
  EXPECT_FALSE(work.Exists("door/.gitattributes"));
}

// The name given is used for the bulletin and, with a G added, for its companion, and the default
// name must not appear beside them.
TEST(SysopOptionsTest, SetupNamesTheBulletinOfTheFirstDay) {
  TempDir work;
  SetupSources sources{testing_support::SourceDir() + "/game", testing_support::BuildDir() + "/skuleven",
                       testing_support::BuildDir() + "/skulkton"};
  Ran made = RunOption({"--setup", "door", "OWLBLT"}, sources);
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(work.Exists("door/OWLBLT"));
  EXPECT_TRUE(work.Exists("door/OWLBLTG"));
  EXPECT_FALSE(work.Exists("door/SKULBLT"));
  // A fourth word that is not --bbs with a package is refused: bbs_at is 3 and there are 4 words.
  EXPECT_EQ(RunOption({"--setup", "door", "OWLBLT", "extra"}, sources).status, 2);
}

TEST(SysopOptionsTest, SetupWithABbsPackageWritesItsEntryInTheBbsFolder) {
  TempDir work;
  // The door's path need not exist, since it is only passed on for the text of the entry.
  SetupSources sources{testing_support::SourceDir() + "/game", testing_support::BuildDir() + "/skuleven",
                       "/opt/bbs/bin/skulkton"};
  Ran unknown = RunOption({"--setup", "door", "--bbs", "telegard"}, sources);
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err, "skulkton --setup: no BBS package telegard; one of: synchronet mystic enigma wwiv generic\n");
  EXPECT_FALSE(work.Exists("door"));  // nothing made

  Ran made = RunOption({"--setup", "door", "--bbs", "synchronet"}, sources);
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_NE(made.out.find("wrote  bbs/install-xtrn.ini\n"), std::string::npos) << made.out;
  // The command was given the relative "door", but the entry must hold the full path.
  EXPECT_EQ(work.Read("door/bbs/install-xtrn.ini"),
            BbsEntries("synchronet", work.path() + "/door", sources.door_program, sources.daily_program)[0].text);
  EXPECT_NE(work.Read("door/SKULKTON.CFG").find("DailyRun = auto"), std::string::npos);

  // Run on the directory already set up: a further package adds its entry there.
  Ran again = RunOption({"--setup", "door", "--bbs", "generic"}, sources);
  ASSERT_EQ(again.status, 0) << again.err;
  struct stat st {};
  ASSERT_EQ(stat((work.path() + "/door/bbs/skulkton.sh").c_str(), &st), 0);
  // The wrapper is a script to be started, so its owner needs the right to execute it.
  EXPECT_TRUE(st.st_mode & S_IXUSR);
  // A repeated setup must leave the wrapper alone, as the sysop may have edited it.
  Ran kept = RunOption({"--setup", "door", "--bbs", "generic"}, sources);
  EXPECT_NE(kept.out.find("kept   bbs/skulkton.sh (already there)\n"), std::string::npos) << kept.out;
}

}  // namespace
}  // namespace door
