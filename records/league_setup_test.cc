/*
 * Tests how a board's league is set up: the member list is parsed, the board's key file is made
 * and checked, and the settings are turned into a League. The key tests name files by bare
 * relative paths and reach the same files through the fixture's TempDir, so they depend on its
 * directory being the current one. Problems are compared as text, so rewording a message in the
 * code under test fails here too.
 */
#include "records/league_setup.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "platform/folders.h"
#include "records/league_fixture.h"
#include "tests/temp_dir.h"

namespace records {
namespace {

using testing_support::TempDir;

// The two keys have to differ: the tests give one board's key to the other and expect it to be
// refused.
const std::string kAlphaHex = Hex(PublicKeyOf(SeededKey(1)));
const std::string kBetaHex = Hex(PublicKeyOf(SeededKey(2)));

TEST(LeagueMembersTest, ReadsEachLineAndLeavesOutTheBadOnes) {
  std::vector<std::string> warnings;
  std::string upper_beta = kBetaHex;
  // BETA's key goes in with capital hex digits and must come out as the same key. The cast to
  // unsigned char is needed because toupper is undefined for a negative char.
  for (char& c : upper_beta) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::vector<LeagueMember> members = ParseMembers(
      "# the Dark league\r\n"
      "ALPHA " + kAlphaHex + " The Alpha  Board\r\n"
      "\n"
      "BETA   " + upper_beta + "\n"
      "ALPHA " + kBetaHex + " Again\n"
      "../x " + kBetaHex + " Sneaky\n"
      "GAMMA 1234 Short key\n"
      "DELTA " + kBetaHex + " Bell\x07" + std::string(50, 'z') + "\n",
      warnings);
  // ALPHA, BETA and DELTA are left. DELTA has the same key as BETA and still counts: ids must be
  // unique here, keys need not be.
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0].id, "ALPHA");
  EXPECT_EQ(Hex(members[0].key), kAlphaHex);
  // The carriage return at the line's end is gone, while the two blanks inside the name are kept.
  EXPECT_EQ(members[0].name, "The Alpha  Board");
  EXPECT_EQ(members[1].id, "BETA");
  EXPECT_EQ(Hex(members[1].key), kBetaHex);
  EXPECT_EQ(members[1].name, "BETA");  // no name given: the id stands for it
  // The control byte becomes a blank and the name is cut to 40 characters: 4 for Bell, 1 blank and
  // 35 of the 50 z's.
  EXPECT_EQ(members[2].name, "Bell " + std::string(35, 'z'));
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "member list line 5: the id ALPHA is there twice; the first line counts",
                          "member list line 6: the id is not 1 to 8 letters and digits",
                          "member list line 7: the public key is not 64 hex digits",
                      }));
}

// GoogleTest builds a new fixture for each test, so no key file is carried over from one test to
// the next.
class LeagueKeyTest : public ::testing::Test {
 protected:
  // The caller chooses the key listed for ALPHA, so that it can match the key file or not.
  // Warnings are dropped: a malformed key_hex would show up as a league without members.
  League AlphaLeague(const std::string& key_hex) {
    League league;
    league.name = "Dark";
    league.board = "ALPHA";
    league.key_file = "alpha.key";
    std::vector<std::string> warnings;
    league.members = ParseMembers("ALPHA " + key_hex + " Alpha\n", warnings);
    return league;
  }
  TempDir dir;
};

TEST_F(LeagueKeyTest, AKeyIsMadePrivateAndNeverReplaced) {
  SecretKey key = WriteLeagueKey(platform::SystemDataIo(), "alpha.key");
  struct stat info;
  ASSERT_EQ(stat("alpha.key", &info), 0);
  // st_mode also holds the file type, which the mask takes off. 0600 leaves reading and writing to
  // the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(dir.Read("alpha.key"), Hex(key) + "\n");
  // The second call must throw before it touches the file; the read after it shows that the first
  // key is still there whole.
  EXPECT_THROW(WriteLeagueKey(platform::SystemDataIo(), "alpha.key"), platform::Failure);
  EXPECT_EQ(dir.Read("alpha.key"), Hex(key) + "\n");

  std::string problem;
  std::optional<SecretKey> loaded = LoadLeagueKey(platform::SystemDataIo(), AlphaLeague(Hex(PublicKeyOf(key))), problem);
  ASSERT_TRUE(loaded) << problem;
  EXPECT_EQ(*loaded, key);
  // The escape byte turns into a blank, which with the blank after it makes two.
  EXPECT_EQ(MemberLine("ALPHA", PublicKeyOf(key), "The\x1b Board"), "ALPHA " + Hex(PublicKeyOf(key)) + " The  Board");
}

TEST_F(LeagueKeyTest, AKeyOthersCanReachOrAnotherBoardsKeyIsRefused) {
  SecretKey key = SeededKey(1);
  const std::string kOpen =
      "the league key alpha.key can be read by others (or is not this user's); it is not used until chmod 600 alpha.key";
  // An empty problem marks the case whose key must load.
  struct Case {
    mode_t mode;
    std::string contents, members_key, problem;
  };
  // One permission bit for the group or for others is enough to refuse the key: 0640 adds reading
  // by the group, 0602 writing by others. The last case shows that the owner needs no right to
  // write and that the key may lack its newline.
  const Case cases[] = {
      {0644, Hex(key) + "\n", kAlphaHex,
       kOpen},
      {0640, Hex(key) + "\n", kAlphaHex,
       kOpen},
      {0602, Hex(key) + "\n", kAlphaHex,
       kOpen},
      {0600, "not a key\n", kAlphaHex, "the league key alpha.key does not hold a key"},
      {0600, Hex(key) + "\n", kBetaHex, "the league key alpha.key is not the one the member list gives ALPHA"},
      {0400, Hex(key), kAlphaHex, ""},
  };
  for (const Case& c : cases) {
    dir.Write("alpha.key", c.contents);
    // chmod sets the mode exactly, whereas a mode given when a file is created is narrowed by the
    // umask.
    ASSERT_EQ(chmod("alpha.key", c.mode), 0);
    std::string problem;
    std::optional<SecretKey> loaded = LoadLeagueKey(platform::SystemDataIo(), AlphaLeague(c.members_key), problem);
    EXPECT_EQ(problem, c.problem) << std::oct << c.mode;
    EXPECT_EQ(loaded.has_value(), c.problem.empty()) << std::oct << c.mode;
    EXPECT_EQ(platform::OpenToOthers(platform::SystemDataIo(), "alpha.key"), c.problem == kOpen) << std::oct << c.mode;
    // Mode 0400 takes the owner's right to write away; putting 0600 back lets a case added after
    // such a one write the file again.
    chmod("alpha.key", 0600);
  }
  EXPECT_EQ(KeyFileProblem(platform::SystemDataIo(), "missing.key"),
            "the league key missing.key does not exist (make it with skultool league-key)");
  EXPECT_FALSE(platform::OpenToOthers(platform::SystemDataIo(), "missing.key"));
  // A directory is a path that exists but does not open as a key file, and 0700 keeps its mode
  // from being the reason. The 38 characters compared end at the colon, so the rest of the message
  // is left open.
  ASSERT_EQ(mkdir("a.key", 0700), 0);
  EXPECT_EQ(KeyFileProblem(platform::SystemDataIo(), "a.key").substr(0, 38), "the league key a.key cannot be opened:");
  EXPECT_FALSE(platform::OpenToOthers(platform::SystemDataIo(), "a.key"));
}

TEST_F(LeagueKeyTest, TheLeagueOfTheSettingsNeedsEveryPieceInPlace) {
  platform::SiteConfig site;
  std::vector<std::string> problems;
  EXPECT_FALSE(LoadLeague(platform::SystemDataIo(), site, problems));
  EXPECT_TRUE(problems.empty());  // no league is no problem

  site.League = "Dark";
  site.LeagueBoard = "ALPHA";
  EXPECT_FALSE(LoadLeague(platform::SystemDataIo(), site, problems));
  // All four missing settings are reported in one call, in this order, not just the first.
  EXPECT_EQ(problems, (std::vector<std::string>{"the league needs LeagueKey in SKULKTON.CFG",
                                                "the league needs LeagueMembers in SKULKTON.CFG",
                                                "the league needs LeagueOutbound in SKULKTON.CFG",
                                                "the league needs LeagueInbound in SKULKTON.CFG"}));
  site.LeagueKey = "alpha.key";
  site.LeagueMembers = "members.txt";
  site.LeagueOutbound = "out";
  site.LeagueInbound = "in";
  // Cleared before each new call so that the comparison sees that call's problems alone.
  problems.clear();
  EXPECT_FALSE(LoadLeague(platform::SystemDataIo(), site, problems));
  EXPECT_EQ(problems, (std::vector<std::string>{"the league's folder out does not exist",
                                                "the league's folder in does not exist",
                                                "the member list members.txt does not exist"}));
  ASSERT_EQ(mkdir("out", 0755), 0);
  ASSERT_EQ(mkdir("in", 0755), 0);
  dir.Write("members.txt", "BETA " + kBetaHex + " Beta\n");
  problems.clear();
  EXPECT_FALSE(LoadLeague(platform::SystemDataIo(), site, problems));
  EXPECT_EQ(problems, (std::vector<std::string>{"this board's id ALPHA is not in the member list members.txt"}));
  dir.Write("members.txt", "BETA " + kBetaHex + " Beta\nALPHA " + kAlphaHex + " Alpha\n");
  problems.clear();
  // The file alpha.key is not made in this test, so the league loads without it; LoadLeagueKey is
  // where the key file is checked.
  std::optional<League> league = LoadLeague(platform::SystemDataIo(), site, problems);
  ASSERT_TRUE(league);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(league->Member("BETA")->name, "Beta");
  // Ids are matched with their case, and an id that is not in the list gives null.
  EXPECT_EQ(league->Member("beta"), nullptr);
}

}  // namespace
}  // namespace records
