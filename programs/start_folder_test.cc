// The three programs started outside the door directory: refused where no
// game is, and at work in the one --dir names.

#include <gtest/gtest.h>

#include <set>

#include "tests/game_directory.h"
#include "tests/paths.h"
#include "tests/run_program.h"
#include "tests/temp_dir.h"

namespace programs {
namespace {

using testing_support::RunProgram;
using testing_support::TempDir;

// Runs the built programs as processes of their own and compares exit status, both outputs and the
// files left behind. The TempDir made last is the folder they start in, so a test that needs a
// separate game folder makes that one first. Without --dir the programs must refuse such a folder
// and leave it as it was; with it, their work must land in the named folder.
std::string Program(const std::string& name) { return testing_support::BuildDir() + "/" + name; }

// The whole refusal, compared word for word. The folder stands in it twice, the second time as the
// argument of the suggested --setup command, which names skulkton whichever program refuses.
std::string NotADoorDirectory(const std::string& program, const std::string& folder) {
  return program + ": " + folder + " is not a door directory: it holds no SKULKTON.CFG and none of the game's" +
         " files (SKULPERM, SKULMENU.STR, ...). Start the program in the door directory, give it --dir DIR, or" +
         " make one with skulkton --setup " + folder + "\n";
}

// The -q case names no bulletin, yet the folder is what gets reported. The new-game --yes case
// shows that the folder check comes before any removal.
TEST(StartFolderTest, TheDailyRunAndTheToolRefuseAFolderWithNoGameAndMakeNothingThere) {
  const struct {
    std::string program;
    std::vector<std::string> args;
  } kCases[] = {
      {"skuleven", {"SKULBLT"}},
      {"skuleven", {"-q"}},
      {"skultool", {"list"}},
      {"skultool", {"new-game", "--yes"}},
  };
  for (const auto& c : kCases) {
    TempDir empty;
    empty.Write("NOTES", "mine\n");
    auto run = RunProgram(Program(c.program), c.args);
    EXPECT_EQ(run.status, 2) << c.program;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, NotADoorDirectory(c.program, empty.path()));
    // The file put there beforehand is the only one left, so no lock, journal or player file was
    // made on the way to the refusal.
    EXPECT_EQ(empty.Files(), std::set<std::string>{"NOTES"});
  }
}

TEST(StartFolderTest, DirNamesTheDoorDirectoryWhereverTheProgramsStart) {
  TempDir game;
  testing_support::CopyGameDirectory(game, 5);
  TempDir start;  // the working folder from here on
  start.Write("PCBOARD.SYS", testing_support::DropFileFields{}.Bytes());
  // The copied game brings its own drop file. With that gone, the door can only find the caller in
  // the one under the start folder.
  std::remove((game.path() + "/PCBOARD.SYS").c_str());

  auto daily = RunProgram(Program("skuleven"), {"-q", "--dir", game.path(), "SKULBLT"});
  EXPECT_EQ(daily.status, 0) << daily.err;
  EXPECT_TRUE(game.Exists("SKULEVEN.JNL"));
  auto listed = RunProgram(Program("skultool"), {"-d", game.path(), "list"});
  EXPECT_EQ(listed.status, 0) << listed.err;

  // The drop file named from the start folder is read and written back there.
  auto door = RunProgram(Program("skulkton"), {"-d", game.path(), "PCBOARD.SYS"}, "\r\r\r");
  EXPECT_EQ(door.status, 0);
  EXPECT_NE(door.out.find("Searching for you, JOHN ..."), std::string::npos) << door.out << door.err;
  // No game file strayed into the start folder, and the next check shows that the drop file was
  // not written into the game's folder.
  EXPECT_EQ(start.Files(), std::set<std::string>{"PCBOARD.SYS"});
  EXPECT_FALSE(game.Exists("PCBOARD.SYS"));
  EXPECT_TRUE(game.Exists("SKULUSER"));

  // A folder that cannot be entered is refused earlier, with the system's own reason instead of
  // the door directory text.
  auto nowhere = RunProgram(Program("skuleven"), {"--dir", start.path() + "/none", "SKULBLT"});
  EXPECT_EQ(nowhere.status, 2);
  EXPECT_EQ(nowhere.err, "skuleven: cannot work in " + start.path() + "/none: No such file or directory\n");
}

// Unlike the other two programs, the door ends with status 0 here: the caller gets one plain
// sentence on standard output, and the sysop's full message goes to standard error.
TEST(StartFolderTest, TheDoorOutsideADoorDirectoryTellsTheCallerAndTheSysopAndTouchesNothing) {
  TempDir start;
  testing_support::DropFileFields drop;
  start.Write("PCBOARD.SYS", drop.Bytes());
  auto door = RunProgram(Program("skulkton"), {"PCBOARD.SYS"}, "\r");
  EXPECT_EQ(door.status, 0);
  EXPECT_EQ(door.out, "This door is not set up here: tell the SysOp.\r\n");
  EXPECT_EQ(door.err, NotADoorDirectory("skulkton", start.path()));
  EXPECT_EQ(start.Read("PCBOARD.SYS"), drop.Bytes());
  EXPECT_EQ(start.Files(), std::set<std::string>{"PCBOARD.SYS"});

  // The same from standard error on the caller's line: the caller's sentence only.
  auto shared = testing_support::RunProgramOneOutput(Program("skulkton"), {"PCBOARD.SYS"}, "\r");
  EXPECT_EQ(shared.out, "This door is not set up here: tell the SysOp.\r\n");
  EXPECT_EQ(start.Files(), std::set<std::string>{"PCBOARD.SYS"});
}

}  // namespace
}  // namespace programs
