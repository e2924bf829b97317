// The real skultool's league commands on a temporary door directory.

#include "admin/league_commands.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "records/league_fixture.h"
#include "records/league_packet.h"
#include "records/league_setup.h"
#include "records/league_table.h"
#include "tests/paths.h"
#include "tests/run_program.h"
#include "tests/temp_dir.h"

namespace admin {
namespace {

using testing_support::TempDir;

// Runs the built program itself, so status, output and error text are what a sysop would get. The
// files are named without a folder, because the program and the test work in the same temporary
// directory.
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
  // The key stands at the start of the file as hex, two digits a byte, so 128 characters fill the
  // 64 bytes of the key.
  ASSERT_TRUE(records::FromHex(key_text.substr(0, 128), key.data(), key.size()));
  // The expected line is worked out from the key read back from disk, which shows that the printed
  // public half belongs to the secret half that was stored.
  EXPECT_EQ(made.out, "OWL " + records::Hex(records::PublicKeyOf(key)) + " Night Owl\n");
  struct stat info;
  ASSERT_EQ(stat("owl.key", &info), 0);
  // The mask leaves the permission bits alone, without the file type that st_mode also carries:
  // the owner may read and write, nobody else anything.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // The same command again must fail with status 1, print no member line and leave the file as it
  // was; a fresh key would no longer match the line already handed out.
  testing_support::ProgramResult again = Skultool({"league-key", "owl.key"});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.out, "");
  EXPECT_EQ(again.err, "skultool: owl.key exists; a league key is never replaced (the league knows this board by it)\n");
  EXPECT_EQ(dir.Read("owl.key"), key_text);
}

// The settings name a league but no board id. Besides the status and the message, the test looks
// for the key file, since the refusal has to come before anything is written.
TEST(LeagueKeyCommandTest, NeedsTheBoardsIdFirst) {
  TempDir dir;
  dir.Write("SKULKTON.CFG", "League = Dark\n");
  testing_support::ProgramResult made = Skultool({"league-key", "owl.key"});
  EXPECT_EQ(made.status, 2);
  EXPECT_EQ(made.err,
            "skultool: set LeagueBoard (this board's id in the league) in SKULKTON.CFG first; the member line names it\n");
  EXPECT_FALSE(dir.Exists("owl.key"));
}

TEST(ShowLeagueTest, ListsTheMembersTheirLastPacketsAndTheRefusals) {
  TempDir dir;
  std::filesystem::create_directories("in/bad");
  std::filesystem::create_directories("out");
  // ALPHA is this board, so its member line is built from a key that really lies on disk. The
  // other two need only a public key and take theirs from seeds.
  records::SecretKey key = records::WriteLeagueKey(platform::SystemDataIo(), "alpha.key");
  dir.Write("members.txt", "ALPHA " + records::Hex(records::PublicKeyOf(key)) + " Alpha BBS\n" + "BETA " +
                               records::Hex(records::PublicKeyOf(records::SeededKey(2))) + " Beta BBS\n" + "GAMMA " +
                               records::Hex(records::PublicKeyOf(records::SeededKey(3))) + " Gamma BBS\n");
  // The table has rows for ALPHA and BETA but none for GAMMA, which brings out the "no packet yet"
  // line. BETA's day 20800 lies 20808 - 20800 = 8 days before the `today` passed below, hence
  // "silent for 8 days".
  dir.Write("LEAGUE.DAT",
            records::EncodeLeagueTable({{"ALPHA", "Alpha BBS", 20808, "12-21-2026", "No_one", 0, {{"Jo", "", 0, 1}}},
                                        {"BETA", "Beta BBS", 20800, "12-13-2026", "No_one", 0, {}}}));
  // The lines end in CR LF and the second file name holds an escape byte. The listing must show
  // neither: the carriage returns vanish, and the escape comes out as a blank in " .SKL".
  dir.Write("in/bad/REFUSED.LOG", "12-21-2026 04:00:00 x.SKL: larger than 64 KB\r\n12-21-2026 04:00:01 \x1b.SKL: bad\r\n");
  platform::SiteConfig site;
  site.League = "Dark";
  site.LeagueBoard = "ALPHA";
  site.LeagueKey = "alpha.key";
  site.LeagueMembers = "members.txt";
  site.LeagueOutbound = "out";
  site.LeagueInbound = "in";
  std::ostringstream out, err;
  // Called directly instead of through the program, so that `today` can be fixed and the silence
  // does not depend on the clock.
  EXPECT_EQ(ShowLeague(platform::SystemDataIo(), site, 20808, out, err), 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(out.str(),
            "League Dark, this board ALPHA, 3 members:\n"
            "  ALPHA    Alpha BBS                                sent 12-21-2026, 1 crooks\n"
            "  BETA     Beta BBS                                 last packet 12-13-2026, 0 crooks, silent for 8 days\n"
            "  GAMMA    Gamma BBS                                no packet yet\n"
            "Packets refused (the latest 2, kept in in/bad/):\n"
            "  12-21-2026 04:00:00 x.SKL: larger than 64 KB\n"
            "  12-21-2026 04:00:01  .SKL: bad\n");

  // Adding group read turns mode 0600 into 0640. That is enough for a complaint and status 1,
  // though the league itself still loads.
  std::filesystem::permissions("alpha.key", std::filesystem::perms::group_read, std::filesystem::perm_options::add);
  std::ostringstream out2, err2;
  EXPECT_EQ(ShowLeague(platform::SystemDataIo(), site, 20808, out2, err2), 1);
  EXPECT_NE(err2.str().find("can be read by others"), std::string::npos);
  // With the league's name gone the command stops at its first test, so the status is 2 although
  // the key file still has its problem.
  site.League.clear();
  EXPECT_EQ(ShowLeague(platform::SystemDataIo(), site, 20808, out2, err2), 2);
}

}  // namespace
}  // namespace admin
