/*
 * Checks the door directory test, the list of supplied files and the command-line option, mostly
 * through tables of cases. The list is compared with the game folder of the source tree, so adding
 * or removing a file there fails a test until the list follows.
 */
#include "platform/door_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tests/paths.h"
#include "tests/temp_dir.h"

namespace platform {
namespace {

// SKULUSER.BAK shows that a name merely resembling the game's is not enough, and "Tenmost" that
// one listed name in another case is, whatever lies beside it.
TEST(DoorDirectoryTest, AFolderCountsWhenItHoldsTheSettingsOrAnyGameFileInAnyCase) {
  const struct {
    std::vector<std::string> files;
    bool door_directory;
  } kCases[] = {
      {{}, false},
      {{"NOTES.TXT", "SKULUSER.BAK"}, false},
      {{"SKULKTON.CFG"}, true},
      {{"skulperm"}, true},
      {{"Tenmost", "NOTES.TXT"}, true},
  };
  for (const auto& c : kCases) {
    testing_support::TempDir dir;
    for (const std::string& name : c.files) dir.Write(name, "x");
    std::string problem = DoorDirectoryProblem(dir.path());
    EXPECT_EQ(problem.empty(), c.door_directory) << (c.files.empty() ? "empty" : c.files[0]);
    if (!c.door_directory) {
      EXPECT_TRUE(problem.starts_with(dir.path() + " is not a door directory: it holds no SKULKTON.CFG")) << problem;
      EXPECT_TRUE(problem.ends_with("skulkton --setup " + dir.path())) << problem;
    }
  }
}

TEST(DoorDirectoryTest, TheSuppliedFilesAreThoseOfTheGameFolder) {
  std::set<std::string> shipped;
  for (const auto& entry : std::filesystem::directory_iterator(testing_support::SourceDir() + "/game")) {
    // Subfolders and names starting with a dot are not part of what is supplied.
    if (entry.is_regular_file() && !entry.path().filename().string().starts_with(".")) shipped.insert(entry.path().filename().string());
  }
  // Both calls give a view of the same static array, so the two iterators belong together. As
  // sets, the lists are compared without regard to order, but upper and lower case must match
  // exactly.
  std::set<std::string> listed(SuppliedGameFiles().begin(), SuppliedGameFiles().end());
  EXPECT_EQ(listed, shipped);
}

TEST(DoorDirectoryTest, TheDirOptionIsTakenOutWhereverItStands) {
  const struct {
    std::vector<std::string> args;
    bool ok;
    std::string dir;
    std::vector<std::string> left;
    std::string problem;
  } kCases[] = {
      {{"PCBOARD.SYS", "/N"}, true, "", {"PCBOARD.SYS", "/N"}, ""},
      {{"--dir", "/doors/skul", "PCBOARD.SYS"}, true, "/doors/skul", {"PCBOARD.SYS"}, ""},
      {{"SKULBLT", "-d", "doors"}, true, "doors", {"SKULBLT"}, ""},
      {{"list", "--dir"}, false, "", {}, "--dir needs the door directory after it"},
      {{"-d", ""}, false, "", {}, "-d needs the door directory after it"},
      {{"-d", "a", "--dir", "b"}, false, "", {}, "--dir is given twice"},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> args = c.args;
    std::string dir, problem;
    EXPECT_EQ(TakeDirOption(args, dir, problem), c.ok) << c.args[0];
    EXPECT_EQ(problem, c.problem);
    // After a failure `dir` and `args` are not compared, because they may be half changed: the
    // last case leaves "a" in `dir` and "--dir", "b" in `args`.
    if (c.ok) {
      EXPECT_EQ(dir, c.dir);
      EXPECT_EQ(args, c.left);
    }
  }
}

TEST(DoorDirectoryTest, AFileNamedFromTheStartFolderKeepsNamingIt) {
  EXPECT_EQ(FromStartFolder("/home/bbs", "node1/DOOR32.SYS"), "/home/bbs/node1/DOOR32.SYS");
  EXPECT_EQ(FromStartFolder("/home/bbs", "/bbs/node1/DOOR32.SYS"), "/bbs/node1/DOOR32.SYS");
  std::string problem;
  // The folder must not exist, so that the change fails and the reason ends with the system's text
  // for ENOENT.
  EXPECT_FALSE(EnterFolder("/nonexistent/doors", problem));
  EXPECT_EQ(problem, "cannot work in /nonexistent/doors: No such file or directory");
}

}  // namespace
}  // namespace platform
