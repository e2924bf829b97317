/*
 * Feeds DOOR32.SYS texts through the drop file reader and follows the values into the session, the
 * PCBoard-style record and the choice of the caller's line. Tests of reading alone use a
 * RemoteSession, which stops before any line is opened. The last two use a DoorHarness to run a
 * whole call and see which line was opened, what was logged and what became of the file.
 */
#include "door/door32_sys.h"

#include <gtest/gtest.h>

#include "door/carrier.h"
#include "door/drop_exchange.h"
#include "door/exit_path.h"
#include "tests/door_harness.h"

namespace door {
namespace {

using testing_support::DoorHarness;
using testing_support::RemoteSession;

// DOOR32.SYS files as BBS packages write them, made from the public layout:
// comm type, handle, baud, BBS name, user record, real name, handle (alias),
// security, minutes left, emulation, node.
struct Sample {
  // The samples fill these fields by position, so a new field needs a value in each sample. The
  // first row is the input, the later rows what the session must hold.
  std::string what, file_name, text, name_from;
  // connect_field is the speed as the record stores it, five characters wide: "0" becomes "0    "
  // and 115200 is shortened to "115k ".
  std::string line_setting, port_name, baud, connect_field;
  double seconds;
  bool graphics, local;
  std::string first, last, name;
};

// The names vary in case, and "drop" must be recognised by its content. With NameFrom "alias" a
// blank alias gives way to the real name. The first word becomes the first name and the rest the
// last name, so "Sam de la Cruz" splits into "Sam" and "de la Cruz".
const Sample kSamples[] = {
    {"telnet socket, CR LF, an alias beside the real name", "DOOR32.SYS",
     "2\r\n7\r\n38400\r\nFrostline BBS 1.2\r\n12\r\nKim Tanaka\r\nNightjar\r\n20\r\n53\r\n1\r\n3\r\n", "alias",
     "telnet:7", "telnet:7", "38400", "38400", 53 * 60, true, false, "Nightjar", "", "Nightjar"},
    {"the same file with the real name chosen", "door32.sys",
     "2\r\n7\r\n38400\r\nFrostline BBS 1.2\r\n12\r\nKim Tanaka\r\nNightjar\r\n20\r\n53\r\n1\r\n3\r\n", "real",
     "telnet:7", "telnet:7", "38400", "38400", 53 * 60, true, false, "Kim", "Tanaka", "Kim Tanaka"},
    {"local, LF lines, blank alias, emulation and node lines missing", "Door32.Sys",
     "0\n0\n0\nHomebrew BBS\n1\nSam de la Cruz\n\n255\n120\n", "alias", "", "COM0:", "Local", "Local", 120 * 60,
     false, true, "Sam", "de la Cruz", "Sam de la Cruz"},
    {"serial device named, AVATAR emulation, last line without its end", "DOOR32.SYS",
     "1\n/dev/ttyUSB0\n19200\nAttic BBS\n4\nAl Reyes\nAl Reyes\n10\n30\n2\n2", "alias", "/dev/ttyUSB0",
     "/dev/ttyUSB0", "19200", "19200", 30 * 60, true, false, "Al", "Reyes", "Al Reyes"},
    {"serial line on an inherited descriptor, by content alone, 115200 baud", "drop",
     "1\r\n5\r\n115200\r\nWire BBS\r\n9\r\nLee Park\r\nlpark\r\n50\r\n15\r\n0\r\n1\r\n", "alias", "fd:5", "fd:5",
     "115200", "115k ", 15 * 60, false, false, "lpark", "", "lpark"},
    {"a socket handle of -1: the caller is on standard input and output", "door32.sys",
     "2\n-1\n0\nOld Spell BBS\n3\nNed Hale\nned\n30\n25\n1\n2\n", "alias", "stdio", "stdio", "0", "0    ",
     25 * 60, true, false, "ned", "", "ned"},
    {"a socket handle of 0, the same", "DOOR32.SYS", "2\r\n0\r\n0\r\nX\r\n3\r\nNed Hale\r\nned\r\n30\r\n25", "real",
     "stdio", "stdio", "0", "0    ", 25 * 60, false, false, "Ned", "Hale", "Ned Hale"},
};

TEST(Door32SysTest, BbsSamples) {
  for (const Sample& sample : kSamples) {
    RemoteSession remote;
    // NameFrom must be set before the file is read, since the name is chosen during reading.
    remote.s.site.NameFrom = sample.name_from;
    std::string problem;
    ASSERT_TRUE(remote.ReadDrop(sample.file_name, sample.text, problem)) << sample.what << ": " << problem;
    Session& s = remote.s;
    EXPECT_EQ(s.Dropped.kind, DropKind::kDoor32) << sample.what;
    EXPECT_EQ(s.Dropped.line_setting, sample.line_setting) << sample.what;
    EXPECT_EQ(s.caller.PortName, sample.port_name) << sample.what;
    EXPECT_EQ(s.caller.BaudText, sample.baud) << sample.what;
    EXPECT_EQ(s.Drop.Field(field::kConnectSpeed), sample.connect_field) << sample.what;
    EXPECT_DOUBLE_EQ(s.time.SecondsLeft(), sample.seconds) << sample.what;
    EXPECT_EQ(s.caller.Graphics, sample.graphics) << sample.what;
    EXPECT_EQ(s.CallerFirstName, sample.first) << sample.what;
    EXPECT_EQ(s.CallerLastName, sample.last) << sample.what;
    EXPECT_EQ(s.CallerName, sample.name) << sample.what;
    // The format has no line for the display switch, so it has to come out on.
    EXPECT_TRUE(s.caller.DisplayOn) << sample.what;
    // Local mode and the final line setting are checked after SelectLine has run; the checks above
    // concern reading alone.
    EXPECT_FALSE(remote.Ends([&] { SelectLine(s); })) << sample.what;
    EXPECT_EQ(s.caller.LocalMode, sample.local) << sample.what;
    if (!sample.local) {
      EXPECT_EQ(CallerLineSetting(s), sample.line_setting) << sample.what;
    }
  }
}

TEST(Door32SysTest, Utf8NamesBecomePcCharactersForUtf8Callers) {
  const std::string text = "2\r\n7\r\n38400\r\nX\r\n12\r\nZo\u00EB Brandt\r\nZo\u00EB\r\n20\r\n53\r\n1\r\n3\r\n";
  // The accented letter is two bytes in UTF-8 and the single byte 0x89 in code page 437. For a
  // cp437 caller the file's bytes are taken as they are, so both bytes stay.
  const std::pair<std::string, std::string> cases[] = {{"utf8", "Zo\x89"}, {"cp437", "Zo\u00EB"}};
  for (const auto& [charset, name] : cases) {
    RemoteSession remote;
    remote.s.site.CallerCharset = charset;
    std::string problem;
    ASSERT_TRUE(remote.ReadDrop("DOOR32.SYS", text, problem)) << problem;
    EXPECT_EQ(remote.s.CallerName, name) << charset;
  }
}

TEST(Door32SysTest, NodeAndUserRecordReachTheRecordTheSysopKeysShow) {
  RemoteSession remote;
  std::string problem;
  const std::string text = "2\r\n7\r\n38400\r\nX\r\n12\r\nKim Tanaka\r\nNightjar\r\n20\r\n53\r\n1\r\n3\r\n";
  ASSERT_TRUE(remote.ReadDrop("DOOR32.SYS", text, problem)) << problem;
  EXPECT_EQ(remote.s.Drop.Number(field::kUserRecord), 12);
  EXPECT_EQ(remote.s.Drop.Field(field::kNode), "3");
  // The first name field is 15 characters wide: "Nightjar" has 8, so 7 blanks follow. It holds the
  // alias, as no NameFrom was set here.
  EXPECT_EQ(remote.s.Drop.Field(field::kFirstName), std::string("Nightjar") + std::string(7, ' '));
  EXPECT_EQ(remote.s.Drop.Field(field::kDisplay), "-1");
}

TEST(Door32SysTest, FilesTheDoorCannotUseAreRefusedWithTheLine) {
  struct Case {
    std::string text, problem;
  };
  const Case cases[] = {
      {"2\r\n7\r\n38400\r\nX\r\n12\r\nKim\r\nKim\r\n20\r\n",
       "DOOR32.SYS: DOOR32.SYS has 8 lines; the door needs DOOR32.SYS line 9 (time left in minutes)"},
      {"2\r\n/dev/ttyS0\r\n38400\r\nX\r\n12\r\nKim\r\nKim\r\n20\r\n53\r\n",
       "DOOR32.SYS: DOOR32.SYS line 2 (comm or socket handle): a telnet socket is a descriptor number, not "
       "\"/dev/ttyS0\""},
      {"3\r\n7\r\n38400\r\nX\r\n12\r\nKim\r\nKim\r\n20\r\n53\r\n",
       "DOOR32.SYS: DOOR32.SYS line 1 (comm type) cannot be used: \"3\""},
      {"2\r\n7\r\n38400\r\nX\r\n12\r\nKim\r\nKim\r\n20\r\nlots\r\n",
       "DOOR32.SYS: DOOR32.SYS line 9 (time left in minutes) cannot be used: \"lots\""},
      {"2\r\n7\r\n38400\r\nX\r\n12\r\n\r\n\r\n20\r\n53\r\n", "DOOR32.SYS: DOOR32.SYS gives no name for the caller"},
  };
  for (const Case& c : cases) {
    RemoteSession remote;
    std::string problem;
    EXPECT_FALSE(remote.ReadDrop("DOOR32.SYS", c.text, problem)) << c.text;
    EXPECT_EQ(problem, c.problem);
  }
}

TEST(Door32SysTest, WholeCallOnTheSocketLeavesTheFileAsTheBbsWroteIt) {
  DoorHarness door;
  const std::string text = "2\r\n7\r\n38400\r\nFrostline BBS\r\n12\r\nKim Tanaka\r\nNightjar\r\n20\r\n53\r\n0\r\n3\r\n";
  door.dir.Write("DOOR32.SYS", text);
  // The opening shows this file to the caller, and a missing one would end the call with a trapped
  // error.
  door.dir.Write("SKULBRAG", "brag\r\n");
  door.script = "\r\r\r";
  door.hang_up_when_done = false;
  std::string searched;
  int code = door.Run(
      [&](Session& s) {
        searched = s.CallerFirstName;
        s.time.Grant(s.time.SecondsLeft() - 600, s.time.CreditMinutes());
        ReturnToBoard(s);
      },
      "DOOR32.SYS /N");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(searched, "Nightjar");
  // The line comes from the file's type and handle, without a --line option or a COM setting in
  // this test.
  EXPECT_EQ(door.opened_setting, "telnet:7");
  EXPECT_NE(door.Sent().find("Searching for you, Nightjar ..."), std::string::npos);
  EXPECT_NE(door.Sent().find("Have a good afternoon, Nightjar. Returning to the BBS ..."), std::string::npos);
  EXPECT_EQ(door.dir.Read("DOOR32.SYS"), text);
}

// What the socket handle gives is settled before the line is opened, and
// the sysop is told when it is standard input and output in its place.
TEST(Door32SysTest, TheSocketHandleIsSettledBeforeTheLineOpens) {
  struct Case {
    std::string handle, door32_socket, chosen, warning, opened, logged;
  };
  // The same handle 7 each time. Door32Socket decides between telnet and raw bytes, and the third
  // case plays a handle that is not open, which moves the caller to standard input and output and
  // adds a log entry.
  const Case cases[] = {
      {"7", "telnet", "telnet:7", "", "telnet:7", ""},
      {"7", "raw", "socket:7", "", "socket:7", ""},
      {"7", "telnet", "stdio", "socket handle 7 is not open; taking the caller on standard input and output", "stdio",
       "  DOOR32.SYS line 2: socket handle 7 is not open; taking the caller on standard input and output\r\n"},
  };
  for (const Case& c : cases) {
    DoorHarness door;
    door.dir.Write("DOOR32.SYS", "2\r\n" + c.handle + "\r\n38400\r\nX\r\n12\r\nKim\r\nKim\r\n20\r\n53\r\n");
    door.dir.Write("SKULKTON.CFG", "Door32Socket = " + c.door32_socket + "\n");
    door.dir.Write("SKULBRAG", "brag\r\n");
    // Loaded after the settings file is written, so that Door32Socket takes effect as in a real
    // start.
    door.session.site = platform::LoadSiteConfig(platform::SystemDataIo(), door.session.StartProblems);
    long asked = 0;
    bool telnet = false;
    // Stands in for the look at the real descriptor, so the result does not depend on whether the
    // test process has a descriptor 7 open. It also records what it was asked.
    door.session.caller.ChooseSocketLine = [&](long handle, bool speak_telnet, std::string& warning) {
      asked = handle;
      telnet = speak_telnet;
      warning = c.warning;
      return c.chosen;
    };
    door.script = "\r\r\r";
    door.Run([](Session& s) { ReturnToBoard(s); }, "DOOR32.SYS");
    EXPECT_EQ(asked, 7);
    EXPECT_EQ(telnet, c.door32_socket == "telnet");
    EXPECT_EQ(door.opened_setting, c.opened);
    std::string log = door.dir.Read("DoorErro.rs!");
    // The entry's first line carries the time and is skipped; the reason on the second line is
    // compared. No warning means an empty log.
    EXPECT_EQ(log.empty() ? "" : log.substr(log.find("\r\n") + 2), c.logged);
  }
}

}  // namespace
}  // namespace door
