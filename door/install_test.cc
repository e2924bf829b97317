// make install and make uninstall into a temporary DESTDIR, from the
// programs already built.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/paths.h"
#include "tests/run_program.h"
#include "tests/temp_dir.h"

namespace door {
namespace {

namespace fs = std::filesystem;

// Runs one make target and gives its exit status and output. Variables set on the command line
// override the makefile's own assignments, so the install goes to DESTDIR followed by PREFIX.
testing_support::ProgramResult Make(const std::string& target, const std::string& destdir) {
  // -o all: the build is the test run's own, and is not to be redone here.
  return testing_support::RunProgram("/usr/bin/env", {"make", "-s", "-C", testing_support::SourceDir(), "-o", "programs",
                                                      target, "PREFIX=/opt/skul", "DESTDIR=" + destdir,
                                                      "BUILD=" + testing_support::BuildDir()});
}

TEST(InstallTest, InstallsUnderDestdirAndPrefixAndUninstallRemovesItAll) {
  testing_support::TempDir dir;
  std::string root = dir.path() + "/stage";
  auto installed = Make("install", root);
  ASSERT_EQ(installed.status, 0) << installed.err;
  // The programs sit under the staging root and not at the PREFIX they were given, so the setup
  // run below also shows that they work from another place.
  std::string prefix = root + "/opt/skul";
  for (const char* file : {"bin/skulkton", "bin/skuleven", "share/man/man6/skulkton.6", "share/man/man6/skuleven.6",
                           "share/skulkton/game/SKULKTON.CFG", "share/skulkton/game/BUSTED!",
                           "share/doc/skulkton/SYSOP.md", "share/doc/skulkton/contrib/skuleven.timer"}) {
    EXPECT_TRUE(fs::is_regular_file(prefix + "/" + file)) << file;
  }
  EXPECT_NE(fs::status(prefix + "/bin/skulkton").permissions() & fs::perms::owner_exec, fs::perms::none);
  size_t game_files = 0;
  for (const auto& entry : fs::directory_iterator(testing_support::SourceDir() + "/game")) {
    // Hidden files and subdirectories are left out of the count. The installed side counts every
    // entry, so an extra file there fails the test just as a lost one does.
    game_files += entry.is_regular_file() && !entry.path().filename().string().starts_with(".");
  }
  EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(prefix + "/share/skulkton/game"),
                                              fs::directory_iterator())),
            game_files);

  // The installed door finds its template and daily program beside it.
  auto setup = testing_support::RunProgram(prefix + "/bin/skulkton", {"--setup", dir.path() + "/door"});
  EXPECT_EQ(setup.status, 0) << setup.err;
  // The door directory lies beside the staging root, not inside it, so that uninstall can be
  // checked to leave a sysop's game alone.
  EXPECT_TRUE(fs::exists(dir.path() + "/door/SKULUSER"));

  auto removed = Make("uninstall", root);
  ASSERT_EQ(removed.status, 0) << removed.err;
  size_t left = 0;
  // Only entries that are not directories count, so empty directories may remain after uninstall.
  for (const auto& entry : fs::recursive_directory_iterator(root)) left += !entry.is_directory();
  EXPECT_EQ(left, 0u);
  EXPECT_TRUE(fs::exists(dir.path() + "/door/SKULUSER"));
}

}  // namespace
}  // namespace door
