// The real skultool's league commands on a temporary door directory.

#include "admin/league_commands.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "records/league_packet.h"
#include "tests/paths.h"
#include "tests/run_program.h"
#include "tests/temp_dir.h"

namespace admin {
namespace {

using testing_support::TempDir;

testing_support::ProgramResult Skultool(const std::vector<std::string>& args) {
  return testing_support::RunProgram(testing_support::BuildDir() + "/skultool", args);
}

TEST(LeagueKeyCommandTest, MakesAPrivateKeyAndPrintsTheMemberLine) {
  TempDir dir;
  dir.Write("SKULKTON.CFG", "BoardName = Night Owl\r\nLeague = Dark\r\nLeagueBoard = OWL\r\n");
  testing_support::ProgramResult made = Skultool({"league-key", "owl.key"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.err, "");
  std::string key_text = dir.Read("owl.key");
  records::SecretKey key;
  ASSERT_TRUE(records::FromHex(key_text.substr(0, 128), key.data(), key.size()));
  EXPECT_EQ(made.out, "OWL " + records::Hex(records::PublicKeyOf(key)) + " Night Owl\n");
  struct stat info;
  ASSERT_EQ(stat("owl.key", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  testing_support::ProgramResult again = Skultool({"league-key", "owl.key"});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.out, "");
  EXPECT_EQ(again.err, "skultool: owl.key exists; a league key is never replaced (the league knows this board by it)\n");
  EXPECT_EQ(dir.Read("owl.key"), key_text);
}

TEST(LeagueKeyCommandTest, NeedsTheBoardsIdFirst) {
  TempDir dir;
  dir.Write("SKULKTON.CFG", "League = Dark\n");
  testing_support::ProgramResult made = Skultool({"league-key", "owl.key"});
  EXPECT_EQ(made.status, 2);
  EXPECT_EQ(made.err,
            "skultool: set LeagueBoard (this board's id in the league) in SKULKTON.CFG first; the member line names it\n");
  EXPECT_FALSE(dir.Exists("owl.key"));
}

}  // namespace
}  // namespace admin
