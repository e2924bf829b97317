// The real program on a temporary door directory, the caller on standard
// input and output.

#include <gtest/gtest.h>

#include "door/drop_file.h"
#include "tests/door_harness.h"
#include "tests/paths.h"
#include "tests/run_program.h"

namespace door {
namespace {

using testing_support::DropFileFields;
using testing_support::RunProgram;
using testing_support::TempDir;

// Gives each test a fresh directory with settings, brag file and drop file, and runs the built
// program there as its own process. Tests change a file first and then judge the exit status, both
// outputs and the files left behind.
class DoorBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No console, no delay between dots and a fixed seed make the output repeatable, so whole
    // outputs can be compared.
    dir.Write("SKULKTON.CFG", "COM1 = stdio\nLocalConsole = none\nDotDelayMs = 0\nRandomSeed = 7\n");
    dir.Write("SKULBRAG", "Top crook: nobody yet\r\n");
    dir.Write("PCBOARD.SYS", drop.Bytes());
  }

  // `keys` is all the caller will ever type. Its end reads as the caller hanging up.
  testing_support::ProgramResult Run(const std::string& keys, std::vector<std::string> args = {"PCBOARD.SYS"}) {
    return RunProgram(testing_support::BuildDir() + "/skulkton", args, keys);
  }

  TempDir dir;
  DropFileFields drop;
};

TEST_F(DoorBinaryTest, CallerOnStandardIoGetsTheOpeningAndTheDropFileBack) {
  // Three Enters and the input ends: the third, sent just before the
  // hang-up, is still acted on, every time.
  auto result = Run("\r\r\r");
  // Each run starts from the drop file the run before wrote back, so equal output also shows that
  // writing it back does not disturb the next call.
  for (int again = 0; again < 3; ++again) {
    EXPECT_EQ(Run("\r\r\r").out, result.out);
  }
  EXPECT_EQ(result.status, 0);
  // Both padded lines are centred on 80 columns: the prompt has 36 characters, (80 - 36) / 2 = 22,
  // and the title below has 34, which gives 23.
  std::string brag = "\f\r\nTop crook: nobody yet\r\n\r\n" + std::string(22, ' ') +
                     "Please press ( Enter ) to continue? \r\n";
  std::string search = "\f\r\n\r\nSearching for you, JOHN ...";
  size_t at = result.out.find(brag + search);
  ASSERT_NE(at, std::string::npos) << result.out;
  EXPECT_TRUE(result.out.starts_with("\f\r\n" + std::string(23, ' ') + "Marrowick Software - Skulkton Door\r\n"));
  DropFileInfo written(dir.Read("PCBOARD.SYS"));
  EXPECT_EQ(written.Number(field::kMinutesLeft), 45);
  EXPECT_EQ(written.Field(field::kGraphics), "N");
  // The 84 bytes from offset 25 on must come back as they were, although the file around them is
  // rewritten.
  EXPECT_EQ(written.Bytes().substr(25, 84), drop.Bytes().substr(25, 84));
  EXPECT_FALSE(dir.Exists("DoorErro.rs!"));
}

TEST_F(DoorBinaryTest, TrappedErrorIsLoggedAndStillEndsWithExitCodeZero) {
  // The path is relative because the temporary directory is the program's and the test's working
  // directory.
  std::remove("SKULBRAG");
  auto result = Run("\r\r\r\r");
  EXPECT_EQ(result.status, 0);
  // The caller sees numbers alone; 2 is the system's code for a missing file. The file name and
  // the reason go to the log and standard error, and the last check keeps them off the caller's
  // line.
  EXPECT_NE(result.out.find("Tell the SysOp: Skulkton Door error.\r\nNumber 2 occurred, line 1601.\r\n"),
            std::string::npos);
  EXPECT_NE(result.out.find("Returning to the BBS ...\r\n"), std::string::npos);
  std::string log = dir.Read("DoorErro.rs!");
  EXPECT_TRUE(log.starts_with("Skulkton Door error 2 on line 1601 at ")) << log;
  // The fixed words take 38 characters and the time stamp 22, so the first line ends at 60 and the
  // reason starts at 62.
  EXPECT_EQ(log.find("\r\n"), 60u);
  EXPECT_EQ(log.substr(62), "  SKULBRAG: No such file or directory\r\n");
  EXPECT_EQ(result.err, "skulkton: SKULBRAG: No such file or directory\n");
  EXPECT_EQ(result.out.find("No such file"), std::string::npos);
}

TEST_F(DoorBinaryTest, MissingOrShortDropFileIsReportedAndLeftAlone) {
  auto missing = Run("", {"NOSUCH.SYS"});
  EXPECT_EQ(missing.status, 0);
  EXPECT_NE(missing.err.find("cannot open NOSUCH.SYS: No such file or directory"), std::string::npos);
  // A failed open must not leave an empty drop file behind.
  EXPECT_FALSE(dir.Exists("NOSUCH.SYS"));

  // 60 bytes are too few for a record. The message gives the size found, and the file is neither
  // padded nor cut.
  dir.Write("SHORT.SYS", std::string(60, ' '));
  auto short_file = Run("", {"SHORT.SYS"});
  EXPECT_EQ(short_file.status, 0);
  EXPECT_NE(short_file.err.find("60 bytes"), std::string::npos);
  EXPECT_EQ(dir.Read("SHORT.SYS"), std::string(60, ' '));
  EXPECT_EQ(short_file.out, "");
}

TEST_F(DoorBinaryTest, LocalGameWithoutAConsoleSaysSoAndEnds) {
  DropFileFields local = drop;
  // "Local" in the speed field makes this a game at the console, which the settings have switched
  // off. The door ends before it changes the drop file.
  local.connect_speed = "Local";
  dir.Write("PCBOARD.SYS", local.Bytes());
  auto result = Run("");
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.err.find("needs the sysop's console"), std::string::npos);
  EXPECT_EQ(dir.Read("PCBOARD.SYS"), local.Bytes());
}

TEST_F(DoorBinaryTest, CallerWhoHangsUpAtOnceStillGetsTheDropFileWrittenBack) {
  // Differs from the fixture's 45 minutes, so a default cannot pass for the caller's own time.
  drop.minutes_left = 30;
  dir.Write("PCBOARD.SYS", drop.Bytes());
  auto result = Run("");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(DropFileInfo(dir.Read("PCBOARD.SYS")).Number(field::kMinutesLeft), 30);
}

// The second line of a warning entry in DoorErro.rs!, and the first.
std::string WarningEntry(const std::string& log) {
  size_t end = log.find("\r\n");
  // Returning the whole log makes a failed comparison show what was written instead. On success
  // everything after the first line is returned, so an unexpected second entry fails the
  // comparison too.
  if (!log.starts_with("Skulkton Door warning at ") || end == std::string::npos) return "no entry: " + log;
  return log.substr(end + 2);
}

TEST_F(DoorBinaryTest, WithoutTheSettingsFileTheCallerIsTakenOnStandardIoAndTheSysopIsTold) {
  std::remove("SKULKTON.CFG");
  auto result = Run("\r\r\r");
  // The same sentence is expected on standard error and in the log, with a different prefix. The
  // caller still gets the normal opening.
  std::string told = "SKULKTON.CFG: No such file or directory; taking COM1 = stdio and the other defaults";
  EXPECT_EQ(result.err, "skulkton: " + told + "\n");
  EXPECT_EQ(WarningEntry(dir.Read("DoorErro.rs!")), "  " + told + "\r\n");
  EXPECT_NE(result.out.find("Searching for you, JOHN ..."), std::string::npos);
  EXPECT_EQ(result.out.find("SKULKTON.CFG"), std::string::npos);
}

TEST_F(DoorBinaryTest, BadSettingsAreToldWithTheirLineAndNeverReachTheCaller) {
  dir.Write("SKULKTON.CFG", "COM1 = stdio\nLocalConsole = none\nColour = blue\nDotDelayMs = soon\n");
  auto result = Run("\r\r\r");
  EXPECT_EQ(result.err,
            "skulkton: SKULKTON.CFG line 3: unknown key Colour\n"
            "skulkton: SKULKTON.CFG line 4: bad value for DotDelayMs: use a whole number of milliseconds, 0 or more\n");
  std::string log = dir.Read("DoorErro.rs!");
  EXPECT_NE(log.find("\r\n  SKULKTON.CFG line 3: unknown key Colour\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\r\n  SKULKTON.CFG line 4: bad value for DotDelayMs: use a whole number of milliseconds, 0 or more\r\n"), std::string::npos) << log;
  EXPECT_EQ(result.out.find("SKULKTON.CFG"), std::string::npos);

  // A BBS that puts standard error on the caller's line too: the log only.
  std::remove("DoorErro.rs!");
  // Standard output and standard error share one pipe here, so a warning on standard error would
  // land on the caller's screen.
  auto shared = testing_support::RunProgramOneOutput(testing_support::BuildDir() + "/skulkton", {"PCBOARD.SYS"},
                                                     "\r\r\r");
  EXPECT_EQ(shared.out.find("SKULKTON.CFG"), std::string::npos) << shared.out;
  // The log was removed before this run, so the entry found is from this run and not the earlier
  // one.
  EXPECT_NE(dir.Read("DoorErro.rs!").find("line 3: unknown key Colour"), std::string::npos);
}

TEST_F(DoorBinaryTest, AConsoleThatCannotBeOpenedIsToldWithTheSettingsLine) {
  // The console is optional: failing to open it gives a warning and the call goes on, unlike a
  // caller's port that fails.
  dir.Write("SKULKTON.CFG", "COM1 = stdio\nLocalConsole = /nonexistent/tty\n");
  auto result = Run("\r\r\r");
  std::string told = "SKULKTON.CFG line 2: no local console: local console /nonexistent/tty: No such file or directory";
  EXPECT_EQ(result.err, "skulkton: " + told + "\n");
  EXPECT_EQ(WarningEntry(dir.Read("DoorErro.rs!")), "  " + told + "\r\n");
  EXPECT_NE(result.out.find("Searching for you, JOHN ..."), std::string::npos);
}

TEST_F(DoorBinaryTest, APortThatCannotBeOpenedIsTrappedWithTheSettingsLine) {
  dir.Write("SKULKTON.CFG", "# ports\nLocalConsole = none\nCOM1 = stdoi\n");
  auto result = Run("\r\r\r");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");  // no line to the caller was ever opened
  std::string reason =
      "SKULKTON.CFG line 3: COM1 = stdoi: not a device, stdio, fd:N, socket:N, telnet:N, tcp:HOST:PORT or unix:PATH";
  EXPECT_EQ(result.err, "skulkton: " + reason + "\n");
  std::string log = dir.Read("DoorErro.rs!");
  EXPECT_TRUE(log.starts_with("Skulkton Door error ")) << log;
  EXPECT_TRUE(log.ends_with("\r\n  " + reason + "\r\n")) << log;
}

TEST_F(DoorBinaryTest, ADropFilePortNeitherOneNorTwoIsToldWithoutAConsole) {
  // The refusal is logged as a warning, since it comes from the drop file's content and not from a
  // failed operation. Nothing is sent, as no port was chosen.
  drop.port = '3';
  dir.Write("PCBOARD.SYS", drop.Bytes());
  auto result = Run("\r\r\r");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  std::string told = "PCBOARD.SYS: Bad Com (COM3:) given! The port is neither 1 nor 2";
  EXPECT_EQ(result.err, "skulkton: " + told + "\n");
  EXPECT_EQ(WarningEntry(dir.Read("DoorErro.rs!")), "  " + told + "\r\n");
}

TEST_F(DoorBinaryTest, ADropFileTheDoorRefusesIsLeftByteForByte) {
  DropFileFields com3 = drop;
  com3.port = '3';
  // Large enough that its size alone does not rule it out as a drop file, so the door has to judge
  // the content before it writes anything.
  const std::string settings = "# the sysop's own settings, long enough to pass for a record\n"
                               "COM1 = stdio\nLocalConsole = none\nDotDelayMs = 0\nRandomSeed = 7\n"
                               "BoardName = the board downstairs\n";
  // The cases are the door's own settings, a plain text, a record with an unusable port and a
  // DOOR32.SYS whose handle is no number. Each is given to the program as its drop file.
  const struct {
    std::string name, bytes;
  } kRefused[] = {
      {"SKULKTON.CFG", settings},
      {"NOTES.TXT", std::string(190, 'x') + "\r\nend.\r\n"},
      {"PCBOARD.SYS", com3.Bytes()},
      {"DOOR32.SYS", "2\r\nsocket five\r\n38400\r\nBBS\r\n1\r\nIvy Stone\r\nIvy\r\n10\r\n30\r\n1\r\n1\r\n"},
  };
  for (const auto& c : kRefused) {
    dir.Write(c.name, c.bytes);
    auto result = Run("\r\r\r", {c.name});
    EXPECT_EQ(result.status, 0) << c.name;
    EXPECT_NE(result.err, "") << c.name;
    EXPECT_EQ(dir.Read(c.name), c.bytes) << c.name;
    // Puts the settings back after each case, since the first case hands that very file to the
    // door as the drop file.
    dir.Write("SKULKTON.CFG", settings);
  }
}

TEST_F(DoorBinaryTest, HelpVersionAndUnknownOptionsEndAtOnceTouchingNothing) {
  const std::string files[] = {"SKULKTON.CFG", "SKULBRAG", "PCBOARD.SYS"};
  std::vector<std::string> before;
  // Read before the first run, so all the cases are compared with the state SetUp left.
  for (const std::string& name : files) before.push_back(dir.Read(name));
  // --help wins wherever it stands, even behind a drop file or a complete --line. Unknown options
  // exit with 2, while the door's own errors exit with 0.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out, err;
  } kCases[] = {
      {{"--help"}, 0, "usage: skulkton [--dir DIR] [--line SETTING] DROPFILE [/N]\n", ""},
      {{"PCBOARD.SYS", "--help"}, 0, "usage: skulkton [--dir DIR] [--line SETTING] DROPFILE [/N]\n", ""},
      {{"--line", "stdio", "--help"}, 0, "usage: skulkton [--dir DIR] [--line SETTING] DROPFILE [/N]\n", ""},
      {{"--version"}, 0, "skulkton (Skulkton Door) 2.0\n", ""},
      {{"-x", "PCBOARD.SYS"}, 2, "", "skulkton: unknown option -x\n"},
      {{"--nonsense"}, 2, "", "skulkton: unknown option --nonsense\n"},
      {{"--line", "stdio", "-x"}, 2, "", "skulkton: unknown option -x\n"},
  };
  for (const auto& c : kCases) {
    auto result = Run("\r\r\r", c.args);
    EXPECT_EQ(result.status, c.status) << c.args[0];
    // Only the beginning is compared, so the help may go on after the usage line. An empty
    // expected text would match anything, which is why successful runs get their own check for
    // silence on standard error.
    EXPECT_TRUE(result.out.starts_with(c.out)) << result.out;
    EXPECT_TRUE(result.err.starts_with(c.err)) << result.err;
    if (c.status == 0) {
      EXPECT_EQ(result.err, "");
    }
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(dir.Read(files[i]), before[i]) << files[i];
    EXPECT_FALSE(dir.Exists("DoorErro.rs!"));
  }
}

}  // namespace
}  // namespace door
