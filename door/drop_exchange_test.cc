/*
 * Checks command-line parsing and the trip of a PCBOARD.SYS into the session and back. The rules
 * for speed and names are tested alone on small tables; the other drop file tests use a
 * RemoteSession and real files. Write-back is checked against the bytes of the file, so a change
 * outside the intended fields makes a test fail.
 */
#include "door/drop_exchange.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "door/command_line.h"
#include "door/output.h"
#include "tests/door_harness.h"

namespace door {
namespace {

using testing_support::DropFileFields;
using testing_support::RemoteSession;

TEST(CommandLineTest, PathNetworkOptionAndLine) {
  struct Case {
    std::string text, path;
    bool network;
    std::string line = "", problem = "";
  };
  // The hard cases are slashes and blanks. "/n" also starts "/nodes" and "/node1", where it must
  // stay part of the path, while "PCBOARD.SYS/N" has the option with no blank before it. A path
  // may hold a blank, as in "/bbs/node 1". When --line lacks its setting the path is still
  // returned, beside the problem.
  const Case cases[] = {
      {"c:\\pcb\\pcboard.sys /n", "c:\\pcb\\pcboard.sys", true},
      {"PCBOARD.SYS/N", "PCBOARD.SYS", true},
      {"  C:\\PCB\\PCBOARD.SYS", "C:\\PCB\\PCBOARD.SYS", false},
      {"/bbs/nodes/node1/pcboard.sys", "/bbs/nodes/node1/pcboard.sys", false},
      {"/bbs/node1/PCBOARD.SYS /N", "/bbs/node1/PCBOARD.SYS", true},
      {"", "", false},
      {"--line telnet:5 /bbs/node 1/DOOR32.SYS", "/bbs/node 1/DOOR32.SYS", false, "telnet:5"},
      {"DOOR32.SYS /N --line tcp:[::1]:2323", "DOOR32.SYS", true, "tcp:[::1]:2323"},
      {"door32.sys/N --line=unix:/run/bbs.sock", "door32.sys", true, "unix:/run/bbs.sock"},
      {"DOOR32.SYS --line", "DOOR32.SYS", false, "",
       "--line needs a SETTING: stdio, fd:N, socket:N, telnet:N, tcp:HOST:PORT, unix:PATH or a device"},
  };
  for (const Case& c : cases) {
    CommandLine parsed = ParseCommandLine(c.text);
    EXPECT_EQ(parsed.DropFilePath, c.path) << c.text;
    EXPECT_EQ(parsed.NetworkMode, c.network) << c.text;
    EXPECT_EQ(parsed.LineSetting, c.line) << c.text;
    EXPECT_EQ(parsed.Problem, c.problem) << c.text;
  }
}

TEST(DropExchangeTest, SpeedRule) {
  struct Case {
    std::string port, connect, baud;
  };
  // The blanks matter: a connect speed is returned with its padding, while a locked rate comes
  // back without any. In the last case 38400 is not one of the locked rates, so the connect speed
  // is used.
  const Case cases[] = {
      {"19200", "2400 ", "19200"}, {"9600 ", "2400 ", "9600"}, {"2400 ", "2400 ", "2400 "},
      {"9600 ", "Local", "Local"}, {"38400", "14400", "14400"},
  };
  for (const Case& c : cases) EXPECT_EQ(DeriveBaudText(c.port, c.connect), c.baud) << c.port << "/" << c.connect;
}

TEST(DropExchangeTest, CallerNames) {
  struct Case {
    std::string first, full, last, name;
  };
  // The first name keeps its capitals and the rest of the full name is lowered after its first
  // letter. SYSOP has no last name, and its display name is the first name alone.
  const Case cases[] = {
      {"JOHN", "JOHN SMITH", "Smith", "JOHN Smith"},
      {"SYSOP", "SYSOP", "", "SYSOP"},
      {"MARY", "MARY VAN DYKE", "Van dyke", "MARY Van dyke"},
      {"CHER", "CHER", "", "CHER"},  // a name of one word has no blank after it
  };
  // Control bytes become blanks; the field goes back to the board as read.
  {
    DropFileInfo record;
    record.SetField(field::kFirstName, "\x1b]0;X\a");
    record.SetField(field::kFullName, "EVE \x1b[2JBAD");
    DroppedCall call;
    DeriveNames(record, call);
    // The escape byte became a blank and stays in front; the bell at the end also became one and
    // was trimmed off with the padding.
    EXPECT_EQ(call.first_name, " ]0;X");
    // Split at the blank after EVE. The rest starts with a blank, so no letter is raised, and
    // "JBAD" is lowered.
    EXPECT_EQ(call.last_name, " [2jbad");
    EXPECT_EQ(record.Field(field::kFirstName).substr(0, 7), "\x1b]0;X\a ");
  }
  for (const Case& c : cases) {
    DropFileInfo record;
    record.SetField(field::kFirstName, c.first);
    record.SetField(field::kFullName, c.full);
    DroppedCall call;
    DeriveNames(record, call);
    EXPECT_EQ(call.first_name, c.first);
    EXPECT_EQ(call.last_name, c.last) << c.full;
    EXPECT_EQ(call.name, c.name) << c.full;
  }
}

TEST(DropExchangeTest, ReadDerivesAndWriteBackChangesOnlyItsFields) {
  RemoteSession remote;
  DropFileFields drop;
  drop.graphics = "Y";
  drop.connect_speed = " 2400";
  drop.credit_minutes = 3;
  std::string original = drop.Bytes();
  remote.dir.Write("PCBOARD.SYS", original);
  std::string problem;
  ASSERT_TRUE(ReadDropFile(remote.s, problem));
  // 45 minutes, the fixture's value, times 60.
  EXPECT_DOUBLE_EQ(remote.s.time.SecondsLeft(), 2700);
  EXPECT_EQ(remote.s.caller.PortName, "COM1:");
  EXPECT_TRUE(remote.s.caller.Graphics);
  EXPECT_TRUE(remote.s.caller.DisplayOn);

  // Uses up 620 of the 2700 seconds. The 2080 left are 34.67 minutes, a value that shows rounding
  // and not cutting off.
  remote.s.time.Grant(remote.s.time.SecondsLeft() - (10 * 60 + 20), remote.s.time.CreditMinutes());
  remote.s.caller.Graphics = false;
  // The same speed, now without its leading blank: the field must come back as five columns filled
  // from the left.
  remote.s.Drop.SetField(field::kConnectSpeed, "2400");
  WriteDropFile(remote.s);
  // Starts from the original bytes, so the comparison also proves that the fields not listed here
  // are unchanged.
  std::string expected = original;
  expected[109] = 35;  // 34.67 minutes, rounded
  expected[11] = 'N';
  expected.replace(18, 5, "2400 ");
  EXPECT_EQ(remote.dir.Read("PCBOARD.SYS"), expected);
}

// Some packages pad the names and the password with NULs, and newer ones
// write a longer file: the names read as if blank-padded, and every byte
// goes back as it came.
TEST(DropExchangeTest, NulPaddedNamesReadAsBlanksAndGoBackAsRead) {
  RemoteSession remote;
  std::string original = DropFileFields{}.Bytes();
  // Replaces exactly `width` bytes, so the offsets of later fields do not move. The text must not
  // be longer than the width, or the subtraction would wrap.
  auto nul_pad = [&](size_t offset, size_t width, std::string_view text) {
    original.replace(offset, width, std::string(text) + std::string(width - text.size(), '\0'));
  };
  nul_pad(25, 15, "JOHN");
  nul_pad(40, 12, "SECRET");
  nul_pad(84, 25, "JOHN SMITH");
  // The length is given because the text begins with a NUL, which would otherwise end it at once.
  original += std::string("\0\x01extended fields\r\n", 19);
  remote.dir.Write("PCBOARD.SYS", original);
  std::string problem;
  ASSERT_TRUE(ReadDropFile(remote.s, problem));
  EXPECT_EQ(remote.s.CallerFirstName, "JOHN");
  EXPECT_EQ(remote.s.CallerLastName, "Smith");
  EXPECT_EQ(remote.s.CallerName, "JOHN Smith");
  NewScreen(remote.s);
  WriteDropFile(remote.s);
  // Covers both the NUL padding, which must not turn into blanks, and the bytes after the record,
  // which the write must leave in place.
  EXPECT_EQ(remote.dir.Read("PCBOARD.SYS"), original);
}

TEST(DropExchangeTest, MinutesWrittenBackRoundHalfToEven) {
  // These are 2.5, 3.5, -0.5 and -1.5 minutes, all exact halves, so each goes to the even
  // neighbour: 2, 4, 0 and -2.
  const std::pair<double, int> cases[] = {{150, 2}, {210, 4}, {-30, 0}, {-90, -2}};
  for (const auto& [seconds, minutes] : cases) {
    RemoteSession remote;
    remote.dir.Write("PCBOARD.SYS", DropFileFields{}.Bytes());
    // No read comes first, so the record written is the one the session already holds, with the
    // minutes of this grant.
    remote.s.time.Grant(seconds);
    WriteDropFile(remote.s);
    DropFileInfo written(remote.dir.Read("PCBOARD.SYS"));
    EXPECT_EQ(written.Number(field::kMinutesLeft), minutes) << seconds;
  }
}

TEST(DropExchangeTest, MissingOrShortFileIsRefusedWithAReason) {
  RemoteSession remote;
  std::string problem;
  // Nothing has been written yet, so this is the missing file, and the reason must name it.
  EXPECT_FALSE(ReadDropFile(remote.s, problem));
  EXPECT_NE(problem.find("PCBOARD.SYS"), std::string::npos);
  // 28 bytes short of the 128 a record takes; the reason must give the length found.
  remote.dir.Write("PCBOARD.SYS", std::string(100, ' '));
  EXPECT_FALSE(ReadDropFile(remote.s, problem));
  EXPECT_NE(problem.find("100 bytes"), std::string::npos);
}

TEST(DropExchangeTest, AFifoGivenAsTheDropFileIsRefusedAtOnce) {
  RemoteSession remote;
  // Opening a FIFO for reading normally waits until something opens it for writing. Nothing does
  // here, so a plain open would hang the test.
  ASSERT_EQ(mkfifo("PCBOARD.SYS", 0600), 0);
  std::string problem;
  EXPECT_FALSE(ReadDropFile(remote.s, problem));
  EXPECT_NE(problem.find("PCBOARD.SYS: not a regular file"), std::string::npos) << problem;
}

}  // namespace
}  // namespace door
