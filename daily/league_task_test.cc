/*
 * Tests the league's exchange through the whole daily run, played by the board BETA on files in a
 * temporary directory. The fixture crafts the players, the hall of fame and the mailer's folders;
 * a test then puts packets signed with seeded keys into in/, calls Run, and compares the report
 * and the files left behind. The last test makes each I/O call of the league's part fail in turn
 * and checks that a second run ends with the same files as an undisturbed one.
 */
#include "daily/league_task.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "daily/daily_run.h"
#include "platform/failure.h"
#include "records/league_fixture.h"
#include "records/league_table.h"
#include "tests/crafted_files.h"
#include "tests/fakes.h"
#include "tests/faulty_data_io.h"
#include "tests/temp_dir.h"

namespace daily {
namespace {

namespace crafted = testing_support::crafted;
using testing_support::FakeClock;
using testing_support::FaultyDataIo;
using testing_support::ListRandom;
using testing_support::TempDir;
using Files = std::map<std::string, std::string>;

const records::SecretKey kAlphaKey = records::SeededKey(1);
const records::SecretKey kBetaKey = records::SeededKey(2);
const records::SecretKey kGammaKey = records::SeededKey(3);
// File names such as BETA20808.SKL spell this number out, and the fixture sets its clock to the
// same day, so all of them have to change together.
constexpr int kToday = 20808;  // 12-21-2026

// The members: this board is BETA.
records::League BetaLeague() {
  records::League league;
  league.name = "Dark";
  league.board = "BETA";
  league.key_file = "beta.key";
  league.outbound = "out";
  league.inbound = "in";
  std::vector<std::string> warnings;
  // Each public key is derived from the secret key the tests sign with, so a packet signed with
  // kAlphaKey fits ALPHA's entry. The order of these lines is also the order in which the sent
  // notes and the standings are expected.
  league.members = records::ParseMembers("ALPHA " + records::Hex(records::PublicKeyOf(kAlphaKey)) + " Alpha BBS\n" +
                                             "BETA " + records::Hex(records::PublicKeyOf(kBetaKey)) + " Beta BBS\n" +
                                             "GAMMA " + records::Hex(records::PublicKeyOf(kGammaKey)) + " Gamma BBS\n",
                                         warnings);
  return league;
}

records::LeaguePacket AlphaPacket(int day = kToday) {
  records::LeaguePacket p;
  p.league = "Dark";
  p.board = "ALPHA";
  p.day = day;
  // Joe's 20 equals the score of this board's Max, and Ann's 13 falls between Max and Sue, so the
  // league's list has to interleave the two boards.
  p.top = {{"Joe Crook", "Crime Lord", 5, 20}, {"Ann Dodger", "Prowler", 3, 13}};
  p.lord = "Joe Crook";
  p.reign = 12;
  p.stories = {"The Boss' boys were seen re-possessing Bo Pick's car!"};
  return p;
}

// Every file under the directory, by its path, but the journal.
Files Snapshot(const TempDir& dir) {
  // Paths are taken relative to the directory, so that snapshots of two different temporary
  // directories can be compared. Empty folders do not show up, as only regular files are kept.
  Files files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    if (!entry.is_regular_file()) continue;
    std::string name = std::filesystem::relative(entry.path(), dir.path()).string();
    if (name != kJournalName) files[name] = dir.Read(name);
  }
  return files;
}

class LeagueTaskTest : public ::testing::Test {
 protected:
  LeagueTaskTest() {
    clock.SetDate(2026, 12, 21);
    CraftBoard(dir);
  }
  // This board's players and hall of fame, and the mailer's folders.
  static void CraftBoard(const TempDir& d) {
    // The folders are made by relative path, so d has to be the current directory when this is
    // called.
    std::filesystem::create_directories("in");
    std::filesystem::create_directories("out");
    crafted::Player max;
    max.first = "Max";
    max.last = "Ax";
    // Four fives give Max a score of 20 and level 5, while Sue's single 3 gives her 3 and level 0.
    // Sue is written to the file first, so Max's first place has to come from the ranking and not
    // from the file's order.
    max.house = max.car = max.business = max.furniture = '5';
    crafted::Player sue;
    sue.first = "Sue";
    sue.last = "Tie";
    sue.house = '3';
    d.Write("SKULUSER", crafted::Bytes({sue, max}));
    // Max starts with a reign of 2, yet the tests expect 3 in the packet: the game's own tasks
    // have run by then and added the day.
    d.Write("TOPSKUL", crafted::Reign("Max Ax", 2) + crafted::Reign("Max Ax", 2));
  }
  // The whole daily run through `io`, with the league; what the console
  // showed, or nothing when the run failed.
  std::optional<std::string> Run(platform::DataIo& io = platform::SystemDataIo(), bool in_league = true) {
    ListRandom random({0.0});
    std::ostringstream out;
    RunConsole console(out, false);
    DailyRun run(io, clock, random);
    // Without this the run does the game's own tasks alone, which is how the last test learns how
    // many calls come before the league's.
    if (in_league) run.league = LeagueRun{BetaLeague(), kBetaKey, LeagueTask};
    // Only a platform::Failure counts as a failed run; another exception would leave Run and fail
    // the test.
    try {
      RunDailyMaintenance("SKULBLT", run, console);
    } catch (const platform::Failure&) {
      return std::nullopt;
    }
    return out.str();
  }
  // The console's lines of the league.
  static std::string LeagueLines(const std::string& shown) {
    // The league's report is cut out from its heading up to the closing line about the four tasks.
    // If either is missing the result is empty, and the comparison fails with a readable
    // difference.
    size_t from = shown.find("League Dark");
    size_t to = shown.find("All four tasks");
    return from == std::string::npos || to == std::string::npos ? "" : shown.substr(from, to - from);
  }
  TempDir dir;
  FakeClock clock;
};

TEST_F(LeagueTaskTest, APacketIsTakenInABadOneSetAsideAndOurOwnSent) {
  std::string alpha = records::WritePacket(AlphaPacket(), kAlphaKey);
  dir.Write("in/ALPHA20808.SKL", alpha);
  std::string forged = alpha;
  // Both names have three letters, so the packet keeps its length and layout and only the
  // signature stops fitting.
  forged.replace(forged.find("Joe Crook"), 3, "Jim");
  dir.Write("in/forged.skl", forged);
  // An ending other than .SKL: the import has to leave this file where it is and not report it.
  dir.Write("in/netmail.pkt", "not ours");

  std::optional<std::string> shown = Run();
  ASSERT_TRUE(shown);
  // The refusal comes first because it is made while the files are first read; packets are
  // accepted only in the second pass, after sorting. The sent notes follow in the member list's
  // order, without BETA itself.
  EXPECT_EQ(LeagueLines(*shown),
            "League Dark (board BETA): Done!\n"
            "  Refused forged.skl: the signature is not ALPHA's; moved to bad/forged.skl.\n"
            "  Accepted ALPHA20808.SKL from Alpha BBS (2 crooks, 1 stories).\n"
            "  Sent BETA20808.SKL to Alpha BBS.\n"
            "  Sent BETA20808.SKL to Gamma BBS.\n"
            "\n");

  records::LeagueStanding alpha_standing{"ALPHA", "Alpha BBS", kToday, "12-21-2026", "Joe Crook", 12,
                                         AlphaPacket().top};
  records::LeagueStanding beta_standing{"BETA", "Beta BBS", kToday, "12-21-2026", "Max Ax", 3,
                                        {{"Max Ax", "Crime Lord", 5, 20}, {"Sue Tie", "Thug", 0, 3}}};
  // GAMMA has sent nothing, so it has no entry, while BETA's comes from the packet it has just
  // made.
  EXPECT_EQ(dir.Read("LEAGUE.DAT"), records::EncodeLeagueTable({alpha_standing, beta_standing}));

  Files files = Snapshot(dir);
  EXPECT_EQ(files["in/done/ALPHA20808.SKL"], alpha);
  EXPECT_EQ(files["in/bad/forged.skl"], forged);
  EXPECT_EQ(files["in/bad/REFUSED.LOG"], "12-21-2026 14:05:33 forged.skl: the signature is not ALPHA's\r\n");
  EXPECT_EQ(files["in/netmail.pkt"], "not ours");
  // Absence is asked for with count, since operator[] would add an empty entry to the map.
  EXPECT_FALSE(files.count("in/ALPHA20808.SKL"));
  EXPECT_FALSE(files.count("in/forged.skl"));

  // What ALPHA and GAMMA receive reads back as this board's day.
  for (const char* box : {"out/ALPHA/BETA20808.SKL", "out/GAMMA/BETA20808.SKL"}) {
    // These are the rules of a receiving board: it knows BETA's key alone, and day 0 means that it
    // has accepted nothing from BETA before. The same rules do for both boxes, as each gets the
    // same bytes.
    records::PacketRules rules;
    rules.league = "Dark";
    rules.board = "ALPHA";
    rules.key_of = [](const std::string& id) -> std::optional<records::PublicKey> {
      if (id == "BETA") return records::PublicKeyOf(kBetaKey);
      return std::nullopt;
    };
    rules.last_day = [](const std::string&) { return 0; };
    records::PacketVerdict verdict = records::ReadPacket(files[box], rules);
    ASSERT_TRUE(verdict.accepted) << box << ": " << verdict.reason;
    EXPECT_EQ(verdict.packet.top, beta_standing.top);
    EXPECT_EQ(verdict.packet.lord, "Max Ax");
    EXPECT_EQ(verdict.packet.reign, 3);
    EXPECT_TRUE(verdict.packet.stories.empty());  // a quiet day: the canned story stays home
  }
  EXPECT_EQ(files.count("out/BETA/BETA20808.SKL"), 0u);
  size_t in_out = 0;
  for (const auto& [name, bytes] : files) in_out += name.starts_with("out/") ? 1 : 0;
  EXPECT_EQ(in_out, 2u);  // no temporary file left beside the boxes

  // The canned story stays in the paper and the league's part is added after it, with a blank line
  // between and the sender's name before the story.
  EXPECT_TRUE(dir.Read("SKULNEWS").ends_with(
      "No news is good news, especially around this town!\r\n"
      "\r\n"
      "From around the league:\r\n"
      "Alpha BBS: The Boss' boys were seen re-possessing Bo Pick's car!\r\n"));
  // The places follow the scores 20, 20, 13 and 3 across both boards, and the number in brackets
  // is the level. No board is marked as silent, as both packets are of today.
  EXPECT_EQ(dir.Read("SKULBLTL"),
            "\r\n"
            "                                Skulkton Door\r\n"
            "                    The League's Ten Most Wanted: Dark\r\n"
            "                         ----------------------------\r\n"
            "                         As of 12-21-2026 at 14:05:33\r\n"
            "\r\n"
            "           1.  Joe Crook  .... Crime Lord (5)  of Alpha BBS\r\n"
            "           2.  Max Ax  .... Crime Lord (5)  of Beta BBS\r\n"
            "           3.  Ann Dodger  .... Prowler (3)  of Alpha BBS\r\n"
            "           4.  Sue Tie  .... Thug (0)  of Beta BBS\r\n"
            "\r\n"
            "                    Each Board's Crime Lord Of All Time\r\n"
            "           --------------------------------------------------------\r\n"
            "           Alpha BBS: Joe Crook, who reigned 12 days  (last packet 12-21-2026)\r\n"
            "           Beta BBS: Max Ax, who reigned 3 days  (last packet 12-21-2026)\r\n");
  std::string colour = dir.Read("SKULBLTLG");
  // The clear-screen sequence stands where the plain bulletin has its first blank line.
  EXPECT_TRUE(colour.starts_with("\x1b[2J\r\n\x1b[1;32m                                Skulkton Door\r\n"));
  EXPECT_NE(colour.find("\x1b[1;32m           1.  \x1b[1;34mJoe Crook\x1b[1;35m  .... \x1b[1;37mCrime Lord (5)"
                        "\x1b[1;36m  of Alpha BBS\r\n"),
            std::string::npos);
}

TEST_F(LeagueTaskTest, RefusedPacketsLeaveTheirBoardsStandingAsItWas) {
  records::LeagueStanding old{"ALPHA", "Alpha BBS", kToday - 1, "12-20-2026", "Joe Crook", 11, AlphaPacket().top};
  // The standing is one day old, so a packet of today would be accepted; each one below has to be
  // refused for its own fault.
  dir.Write("LEAGUE.DAT", records::EncodeLeagueStanding(old));
  records::LeaguePacket named = AlphaPacket();
  std::string body = records::WritePacket(named, kAlphaKey);
  // The signature line is cut off so that the changed bodies can be signed anew. With a fitting
  // signature, b.SKL and c.SKL are refused for what they say and not as forgeries.
  body = body.substr(0, body.find("signature\t"));
  std::string control = body;
  // Three bytes replace the three of "Ann", with an escape byte in the middle.
  control.replace(control.find("Ann Dodger"), 3, "A\x1b[");
  std::string light = body;
  light.replace(light.find("league\tDark"), 11, "league\tLight");
  dir.Write("in/a.SKL", records::WritePacket(AlphaPacket(kToday - 1), kAlphaKey));  // yesterday's again
  dir.Write("in/b.SKL", records::SignedWith(control, kAlphaKey));
  dir.Write("in/c.SKL", records::SignedWith(light, kAlphaKey));
  // One byte over the limit is the smallest size that has to be refused unread.
  dir.Write("in/d.SKL", std::string(records::kPacketLimit + 1, 'x'));
  dir.Write("in/../e.SKL", "outside");  // not in the folder: never looked at
  // The leading dot and the semicolon both rule this name out, so it is kept as REFUSED.SKL, while
  // the report still shows the name it came with.
  dir.Write("in/.hidden;rm.SKL", "x");

  std::optional<std::string> shown = Run();
  ASSERT_TRUE(shown);
  EXPECT_EQ(LeagueLines(*shown),
            "League Dark (board BETA): Done!\n"
            "  Refused .hidden;rm.SKL: not a whole packet: no line end at its end; moved to bad/REFUSED.SKL.\n"
            "  Refused a.SKL: day 20807 is not newer than day 20807, the last accepted from ALPHA; moved to bad/a.SKL.\n"
            "  Refused b.SKL: line 6: a control byte in a name; moved to bad/b.SKL.\n"
            "  Refused c.SKL: for the league Light, not Dark; moved to bad/c.SKL.\n"
            "  Refused d.SKL: larger than 64 KB; moved to bad/d.SKL.\n"
            "  Sent BETA20808.SKL to Alpha BBS.\n"
            "  Sent BETA20808.SKL to Gamma BBS.\n"
            "\n");
  // Read back from LEAGUE.DAT: ALPHA keeps its old day and reign, and BETA's own standing is added
  // although no packet was accepted.
  std::vector<records::LeagueStanding> table = records::ReadLeagueTable(platform::SystemDataIo());
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(records::EncodeLeagueStanding(table[0]), records::EncodeLeagueStanding(old));
  EXPECT_EQ(table[1].id, "BETA");
  EXPECT_EQ(dir.Read("e.SKL"), "outside");
  EXPECT_EQ(dir.Read("SKULNEWS").find("From around the league:"), std::string::npos);
  EXPECT_NE(dir.Read("in/bad/REFUSED.LOG").find(" d.SKL: larger than 64 KB\r\n"), std::string::npos);
}

// The newer packet has the earlier name, so taking the files by name would accept day 20808 first
// and then refuse 20807. Both have to end in done/, under names made from the board and day inside
// the packet and not from a.SKL and b.SKL, and the standing has to show the newer day.
TEST_F(LeagueTaskTest, TwoDaysOfOneBoardCountOldestFirstWhateverTheirNames) {
  dir.Write("in/a.SKL", records::WritePacket(AlphaPacket(kToday), kAlphaKey));
  dir.Write("in/b.SKL", records::WritePacket(AlphaPacket(kToday - 1), kAlphaKey));
  ASSERT_TRUE(Run());
  EXPECT_EQ(records::ReadLeagueTable(platform::SystemDataIo())[0].day, kToday);
  EXPECT_TRUE(dir.Exists("in/done/ALPHA20807.SKL"));
  EXPECT_TRUE(dir.Exists("in/done/ALPHA20808.SKL"));
}

// Counts nothing against the disk: flushing is what would make the killed
// runs slow.
class UnflushedIo : public FaultyDataIo {
 public:
  UnflushedIo() : FaultyDataIo(platform::SystemDataIo()) {}
  // Both kinds of flush end here, while the FaultyDataIo that the test puts on top still receives
  // the calls.
  void Sync(const platform::DataHandle&) override {}
  void SyncDirectory(const std::string&) override {}
};

// First counts the calls of a run without the league, then of one with it; the difference is the
// league's own. For each call in that range, a fresh board is crafted, the run is made to fail at
// that call, and a normal run follows. Its files must equal those of the undisturbed run, which
// shows that no packet, story or delivery is lost or doubled wherever the failure falls.
TEST_F(LeagueTaskTest, ARunKilledAnywhereAndRunAgainImportsAndSendsOnce) {
  std::string alpha = records::WritePacket(AlphaPacket(), kAlphaKey);
  std::string gamma = records::WritePacket(
      [] {
        records::LeaguePacket p = AlphaPacket();
        p.board = "GAMMA";
        p.stories = {"Gamma's news"};
        return p;
      }(),
      kGammaKey);
  // Two good packets and one bad one, so that the range of calls covers accepting, refusing and
  // sending.
  auto craft = [&](const TempDir& d) {
    d.Write("in/ALPHA20808.SKL", alpha);
    d.Write("in/GAMMA20808.SKL", gamma);
    d.Write("in/zz.SKL", "junk\n");
  };
  UnflushedIo files;
  Files whole;
  int operations, before_league;
  {
    // The game's own tasks come first and do the same with or without the
    // league; the rerun test has killed those already.
    TempDir alone;
    CraftBoard(alone);
    FaultyDataIo counting(files);
    ASSERT_TRUE(Run(counting, false));
    before_league = counting.AllCalls();
  }
  {
    craft(dir);
    FaultyDataIo counting(files);
    ASSERT_TRUE(Run(counting));
    operations = counting.AllCalls();
    whole = Snapshot(dir);
  }
  ASSERT_NE(whole["SKULNEWS"].find("From around the league:"), std::string::npos);
  // Guards the loop below: if the league's part made hardly any calls, the test would pass without
  // trying anything.
  ASSERT_GT(operations, before_league + 10);
  int killed = 0;
  for (int n = before_league + 1; n <= operations; ++n) {
    TempDir fresh;
    CraftBoard(fresh);
    craft(fresh);
    FaultyDataIo io(files);
    io.FailAnyCall(n, FaultyDataIo::Fault::kIoError);
    if (!Run(io)) ++killed;
    // The clock has not moved, so this is the same day's run taken up again, now with no fault
    // set.
    ASSERT_TRUE(Run(files)) << "operation " << n;
    Files after = Snapshot(fresh);
    ASSERT_EQ(after, whole) << "killed at operation " << n << " of " << operations;
  }
  // Each injected failure must have stopped its run; one that was swallowed would leave the count
  // short.
  EXPECT_EQ(killed, operations - before_league);

  // The same day again, after the mailer took what was sent and a new
  // packet came in: nothing is imported or sent twice.
  std::filesystem::remove("out/ALPHA/BETA20808.SKL");
  // The packet has to wait in the inbound folder, not even refused, because the league's task is
  // already done for the day.
  dir.Write("in/late.SKL", "late\n");
  std::optional<std::string> again = Run(files);
  ASSERT_TRUE(again);
  EXPECT_EQ(LeagueLines(*again), "League Dark (board BETA): Done!\n  Done by an earlier run today; not repeated.\n\n");
  Files now = Snapshot(dir);
  EXPECT_FALSE(now.count("out/ALPHA/BETA20808.SKL"));
  EXPECT_EQ(now["in/late.SKL"], "late\n");
  // A second import would add the stories to the paper again, so the text must be the same as
  // after the first run.
  EXPECT_EQ(now["SKULNEWS"], whole["SKULNEWS"]);
  EXPECT_EQ(now["LEAGUE.DAT"], whole["LEAGUE.DAT"]);
}

}  // namespace
}  // namespace daily
