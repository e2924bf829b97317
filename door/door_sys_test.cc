/*
 * Checks DOOR.SYS reading from the file's text to the session, and once through the real program.
 * The tests start from one full 52-line file and change or cut lines of it, then pass it to
 * ReadDrop and compare the session's values. Line selection is a second step, SelectLine, so a
 * file can be read well and its port still be refused there. The last test runs the built door and
 * compares the file's bytes afterwards.
 */
#include "door/door_sys.h"

#include <gtest/gtest.h>

#include <vector>

#include "door/carrier.h"
#include "door/drop_exchange.h"
#include "tests/door_harness.h"
#include "tests/paths.h"
#include "tests/run_program.h"

namespace door {
namespace {

using testing_support::RemoteSession;

std::string Joined(const std::vector<std::string>& lines, const std::string& ending) {
  std::string text;
  for (const std::string& line : lines) text += line + ending;
  return text;
}

// The 52 lines of a DOOR.SYS as a BBS writes it, made from the public layout.
std::vector<std::string> FullDoorSys() {
  return {"COM1:",         "2400",          "8",          "2",           "19200",        "Y",
          "N",             "Y",             "Y",          "Dana Whitlock", "Marshfield, WI", "555 010-2323",
          "555 010-2323",  "SECRET",        "20",         "311",         "03/14/26",     "3420",
          "57",            "GR",            "24",         "N",           "1,2",          "1",
          "12/31/99",      "44",            "Z",          "0",           "0",            "0",
          "9999",          "10/22/70",      "/bbs/main",  "/bbs/gen",    "Sysop",        "Moth",
          "02:00",         "Y",             "N",          "Y",           "7",            "0",
          "12/19/26",      "21:15",         "20:04",      "32767",       "0",            "0",
          "0",             "no comment",    "3",          "0"};
}

// One file with the session values expected from it. `setting` is compared for remote callers and
// `logon` when it is not empty.
struct Sample {
  std::string what, file_name, text, name_from;
  std::string port_name, setting, baud, connect_field;
  double seconds;
  bool graphics, display, local;
  std::string name, logon;
};

std::string Older31Lines() {
  std::vector<std::string> lines = FullDoorSys();
  lines.resize(31);
  lines[0] = "COM0:";
  lines[1] = "0";
  lines[19] = "NG";
  lines[5] = "N";
  return Joined(lines, "\n");
}

std::string SecondPort() {
  std::vector<std::string> lines = FullDoorSys();
  // Lower case and no colon: the expected port name is still "COM2:".
  lines[0] = "com2";
  lines[4] = "Y";  // the older way of saying the line is locked at 19200
  lines[19] = "RIP";
  return Joined(lines, "\r\n");
}

const Sample kSamples[] = {
    {"52 lines, CR LF, an alias beside the real name", "DOOR.SYS", Joined(FullDoorSys(), "\r\n"), "alias", "COM1:",
     "stdio", "19200", "2400 ", 57 * 60, true, true, false, "Moth", "21:15"},
    {"the same file with the real name chosen", "door.sys", Joined(FullDoorSys(), "\r\n"), "real", "COM1:", "stdio",
     "19200", "2400 ", 57 * 60, true, true, false, "Dana Whitlock", "21:15"},
    {"the older 31 lines, LF, local, no alias line at all", "DOOR.SYS", Older31Lines(), "alias", "COM0:", "",
     "Local", "Local", 57 * 60, false, false, true, "Dana Whitlock", ""},
    {"COM2 without its colon, a locked-rate flag, RIP, by content alone", "drop", SecondPort(), "alias", "COM2:",
     "/dev/ttyS1", "19200", "2400 ", 57 * 60, true, true, false, "Moth", "21:15"},
};

TEST(DoorSysTest, BbsSamples) {
  for (const Sample& sample : kSamples) {
    RemoteSession remote;
    // Set before ReadDrop, since the choice between alias and real name is made while the file is
    // read.
    remote.s.site.NameFrom = sample.name_from;
    remote.s.site.Com1 = "stdio";
    std::string problem;
    ASSERT_TRUE(remote.ReadDrop(sample.file_name, sample.text, problem)) << sample.what << ": " << problem;
    Session& s = remote.s;
    EXPECT_EQ(s.Dropped.kind, DropKind::kDoorSys) << sample.what;
    EXPECT_EQ(s.caller.PortName, sample.port_name) << sample.what;
    // Empty for all samples: a DOOR.SYS names a local game or a site port, and neither gives a
    // line setting of its own.
    EXPECT_EQ(s.Dropped.line_setting, "") << sample.what;
    EXPECT_EQ(s.caller.BaudText, sample.baud) << sample.what;
    EXPECT_EQ(s.Drop.Field(field::kConnectSpeed), sample.connect_field) << sample.what;
    EXPECT_DOUBLE_EQ(s.time.SecondsLeft(), sample.seconds) << sample.what;
    EXPECT_EQ(s.caller.Graphics, sample.graphics) << sample.what;
    EXPECT_EQ(s.caller.DisplayOn, sample.display) << sample.what;
    EXPECT_EQ(s.CallerName, sample.name) << sample.what;
    if (!sample.logon.empty()) {
      EXPECT_EQ(s.Drop.Field(field::kLogonTime), sample.logon) << sample.what;
    }
    // The local flag and the line setting are compared after SelectLine has run without ending the
    // session.
    EXPECT_FALSE(remote.Ends([&] { SelectLine(s); })) << sample.what;
    EXPECT_EQ(s.caller.LocalMode, sample.local) << sample.what;
    if (!sample.local) {
      EXPECT_EQ(CallerLineSetting(s), sample.setting) << sample.what;
    }
  }
}

TEST(DoorSysTest, SettingsTheSysopKeysToggleAreTakenFromTheirLines) {
  RemoteSession remote;
  std::string problem;
  ASSERT_TRUE(remote.ReadDrop("DOOR.SYS", Joined(FullDoorSys(), "\r\n"), problem)) << problem;
  EXPECT_EQ(remote.s.Drop.Field(field::kPrinter), " 0");
  EXPECT_EQ(remote.s.Drop.Field(field::kPageBell), "-1");
  EXPECT_EQ(remote.s.Drop.Number(field::kUserRecord), 44);
  EXPECT_EQ(remote.s.Drop.Field(field::kNode), "2");
  // The credit is set to 0 for a text drop file, so none may be left over in the session's clock.
  EXPECT_EQ(remote.s.time.CreditMinutes(), 0);
}

TEST(DoorSysTest, ThirdPortIsABadPortAsInPcboardSys) {
  RemoteSession remote;
  std::vector<std::string> lines = FullDoorSys();
  // The port parser takes any number from 0 up, so reading succeeds here and the refusal has to
  // come from SelectLine.
  lines[0] = "COM12:";
  std::string problem;
  ASSERT_TRUE(remote.ReadDrop("DOOR.SYS", Joined(lines, "\r\n"), problem)) << problem;
  EXPECT_TRUE(remote.Ends([&] { SelectLine(remote.s); }));
  EXPECT_NE(remote.console.RowText(1).find("Bad Com (COM12:) given!"), std::string::npos);
}

TEST(DoorSysTest, FilesTheDoorCannotUseAreRefusedWithTheLine) {
  std::vector<std::string> short_file = FullDoorSys();
  short_file.resize(18);
  std::vector<std::string> printer_port = FullDoorSys();
  printer_port[0] = "LPT1:";
  std::vector<std::string> no_names = FullDoorSys();
  no_names[9] = "";
  no_names[35] = "  ";
  // The first DOOR.SYS in each message is the path as given, put in front by the caller of the
  // line reader; the later ones are the name of the format.
  const std::pair<std::string, std::string> cases[] = {
      {Joined(short_file, "\r\n"), "DOOR.SYS: DOOR.SYS has 18 lines; the door needs DOOR.SYS line 19 (minutes remaining)"},
      {Joined(printer_port, "\r\n"), "DOOR.SYS: DOOR.SYS line 1 (comm port) cannot be used: \"LPT1:\""},
      {Joined(no_names, "\r\n"), "DOOR.SYS: DOOR.SYS gives no name for the caller"},
  };
  for (const auto& [text, expected] : cases) {
    RemoteSession remote;
    std::string problem;
    EXPECT_FALSE(remote.ReadDrop("DOOR.SYS", text, problem));
    EXPECT_EQ(problem, expected);
  }
}

// The real door on standard input and output, as a Linux BBS runs it.
TEST(DoorSysTest, RealDoorTakesTheCallerFromDoorSysAndLeavesTheFileAlone) {
  testing_support::TempDir dir;
  dir.Write("SKULKTON.CFG", "COM1 = stdio\nLocalConsole = none\nDotDelayMs = 0\nRandomSeed = 7\n");
  dir.Write("SKULBRAG", "Top crook: nobody yet\r\n");
  // The configuration above does not ask for the real name, so the greeting below must use the
  // alias, Moth.
  std::vector<std::string> lines = FullDoorSys();
  lines[19] = "NG";
  const std::string text = Joined(lines, "\r\n");
  dir.Write("node1.drop", text);  // known by its content
  auto result = testing_support::RunProgram(testing_support::BuildDir() + "/skulkton", {"node1.drop", "/N"}, "\r\r\r\r");
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("\f\r\n\r\nSearching for you, Moth ..."), std::string::npos) << result.out;
  // Whatever ended the call (here the new player's missing texts), the
  // file is as the BBS wrote it.
  EXPECT_NE(result.out.find("Returning to the BBS ..."), std::string::npos);
  // Compared byte for byte, so a changed line ending would show as well as a changed value.
  EXPECT_EQ(dir.Read("node1.drop"), text);
}

}  // namespace
}  // namespace door
