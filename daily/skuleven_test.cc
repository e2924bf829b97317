// End-to-end runs of the real skuleven binary on door directories built
// byte by byte from the documented layouts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "platform/clock.h"
#include "platform/clock_system.h"
#include "platform/seeded_random.h"
#include "records/event_log.h"
#include "tests/crafted_files.h"
#include "tests/paths.h"
#include "tests/run_program.h"
#include "tests/temp_dir.h"

namespace daily {
namespace {

namespace crafted = testing_support::crafted;

using crafted::Contract;
using crafted::House;
using crafted::Player;
using crafted::Reign;
using crafted::Text;
using testing_support::TempDir;

using Outcome = testing_support::ProgramResult;

// Runs the binary in the current directory (the test's door directory).
Outcome RunSkuleven(const std::vector<std::string>& args) {
  return testing_support::RunProgram(testing_support::BuildDir() + "/skuleven", args);
}

std::set<std::string> Files(const TempDir& dir) { return dir.Files(); }

// Log lines first..last, three to an entry as the door writes them.
std::string LogLines(int first, int last) {
  std::vector<std::string> lines;
  for (int n = first; n <= last; ++n) {
    int entry = (n + 2) / 3;
    switch (n % 3) {
      case 1: lines.push_back(""); break;
      // 10 + entry % 50 stays between 10 and 59, so the minutes have two digits without padding.
      case 2: lines.push_back("On 12-23-1990 at 14:" + std::to_string(10 + entry % 50) + ":00 -"); break;
      default: lines.push_back("Someone was seen stealing a Lamp from Crook " + std::to_string(entry)); break;
    }
  }
  return Text(lines);
}

// What mercenary 2 and 5 take, from the draws of the configured seed.
int Amount(int span, int floor, int fixed, double fraction) {
  // The + 1 lets a fraction below 1 reach `span` itself. With span 40000, floor 20000 and fixed
  // 25000, a fraction of 0.75 draws 30000, which is taken as it is; 0.25 draws 10000, which is not
  // above the floor, so the amount is 25000.
  int draw = static_cast<int>(std::floor(fraction * (span + 1)));
  return draw > floor ? draw : fixed;
}

const char kHeaderTitle[] = "           T H E    D A I L E Y    C R I M E    S C E N E    P O S T";

// The quiet-day test also uses the length of this header to find where the stories start, so the
// blank lines at both ends belong to it.
std::vector<std::string> NewsHeader(const std::string& date) {
  return {"", kHeaderTitle, std::string(79, '-'),
          "Final edition for: " + date + "           $1.00 (you'll probably steal it anyway)", std::string(79, '-'),
          ""};
}

// Runs one day in which each task has something to do, then compares every file it leaves. Players
// are known by their place in SKULUSER: John is 1, Mary 2, Big Boss 3 and Jane 4. Houses and
// contracts refer to those numbers, so the order in which the players are written matters.
TEST(Skuleven, WholeRunOnACraftedDoorDirectory) {
  TempDir dir;
  Player john;  // owes, car taken
  john.car = '3';
  john.owed = 2000;
  john.days = '1';
  john.cash = 500;
  Player mary;  // owes, house taken and freed
  mary.first = "Mary Ann";
  mary.last = "Smith";
  mary.house = '2';
  mary.owed = 100;
  mary.days = '1';
  mary.location = 7;
  Player boss;  // the Crime Lord, his loan counted down
  boss.first = "Big";
  boss.last = "Boss";
  boss.house = boss.car = boss.business = boss.furniture = '5';
  boss.owed = 50;
  boss.days = '3';
  boss.cash = 1000000;
  boss.alarm = 'Y';
  Player jane;  // robbed
  jane.first = "Jane";
  jane.last = "Roe";
  jane.cash = 30000;
  jane.stop_card = ' ';
  dir.Write("SKULUSER", crafted::Bytes({john, mary, boss, jane}));
  std::string shack = House("Shack", 3, {"Big Boss was here"});
  // Mary, player 2, has two houses here, to show that a repossession frees the first and leaves
  // the other.
  dir.Write("HOUSES", shack + House("Smith Villa", 2, {"wet paint", "keep out"}) + House("Second home", 2));
  // Each contract gives the victim, the one who hired and the mercenary: John against Jane, Jane
  // against Big Boss, and John against a player 9 who does not exist in a file of four.
  dir.Write("JUMPLIST", Contract(4, 1, '2') + Contract(3, 4, '5') + Contract(9, 1, '1'));
  dir.Write("SKULKTON.LOG", LogLines(1, 800));
  dir.Write("TOPSKUL", Reign("Old Timer", 2) + Reign("Big Boss", 2));
  dir.Write("SKULPERM", "Welcome to the city.\r\nMind your manners.\r\n");
  dir.Write("SKULNEWS", "yesterday\r\n");
  // The fixed seed makes the thefts repeatable; the expected amounts below come from a generator
  // started with the same number.
  dir.Write("SKULKTON.CFG", "RandomSeed = 4242\n");

  platform::SystemClock clock;
  // The date is read before and after the run, and either is accepted below, so a run that crosses
  // midnight still passes.
  std::string date_before = platform::DateText(clock.Today());
  Outcome run = RunSkuleven({"SKULBLT"});
  std::string date_after = platform::DateText(clock.Today());

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "                   Skulkton Door Daily Event Program  2.0\n"
            "                         From Marrowick Software\n"
            "\n"
            "Task #1 (re-possession): Done!\n"
            "Task #2 (theft  bribes): Done!\n"
            "  Contract 3 skipped: victim 9 is not in the player file.\n"
            "Task #3 (maintain file): Done!\n"
            "Task #4 (hi score list): Done!\n"
            "\n"
            "\n"
            "All four tasks successfully completed!\n");

  // The stamp of the lists, taken from TENMOST and checked against the clock.
  std::string tenmost = dir.Read("TENMOST");
  const std::string as_of = "\r\n                         As of ";
  // The minute and second of the run cannot be known beforehand, so they are read from this list
  // and then expected in the bulletins and SKULBRAG too, which holds the run to one stamp for all
  // of them. After the marker come 10 characters of date, 4 of " at " and 8 of time, hence the
  // offsets 10 and 14.
  size_t at = tenmost.find(as_of);
  ASSERT_NE(at, std::string::npos);
  std::string date = tenmost.substr(at + as_of.size(), 10);
  std::string time = tenmost.substr(at + as_of.size() + 14, 8);
  EXPECT_TRUE(date == date_before || date == date_after) << date;
  ASSERT_EQ(tenmost.substr(at + as_of.size() + 10, 4), " at ");
  EXPECT_EQ(time[2], ':');
  EXPECT_EQ(time[5], ':');

  // The run's first two draws belong to the two contracts that are carried out, in file order.
  // These two statements must stay in that order, and a new draw made earlier in the run would
  // change both amounts.
  platform::SeededRandom draws(4242);
  int stolen_from_jane = Amount(40000, 20000, 25000, draws.Fraction());
  int stolen_from_boss = Amount(320000, 160000, 250000, draws.Fraction());

  // John's loan was on its last day, so the car goes, the debt and the days are cleared and he is
  // moved to location 12. Mary's record changes in the same way.
  Player john_after = john;
  john_after.car = '0';
  john_after.owed = 0;
  john_after.days = '0';
  john_after.location = 12;
  Player mary_after = mary;
  // The space inside the first name is gone from the stored record, and the log, the news and the
  // lists below expect the joined name as well.
  mary_after.first = "MaryAnn";
  mary_after.house = '0';
  mary_after.owed = 0;
  mary_after.days = '0';
  mary_after.location = 12;
  Player boss_after = boss;
  // Three days become two, and the debt and all the property stay: nothing is repossessed before
  // the days run out. The amounts are whole numbers far below 2^24, so the float holds them
  // exactly.
  boss_after.days = '2';
  boss_after.cash = static_cast<float>(1000000 - stolen_from_boss);
  Player jane_after = jane;
  // A draw can reach 40000 while Jane has 30000, so her cash stops at zero. The log and news still
  // name the full amount drawn.
  jane_after.cash = static_cast<float>(std::max(30000 - stolen_from_jane, 0));
  EXPECT_EQ(dir.Read("SKULUSER"), crafted::Bytes({john_after, mary_after, boss_after, jane_after}));
  // The freed house becomes an empty lot in its own place, so the houses after it keep their
  // positions.
  EXPECT_EQ(dir.Read("HOUSES"), shack + crafted::FreeLot() + House("Second home", 2));
  // The run's own entries, each dated as its task ran, and the last 800
  // lines kept.
  const std::string kept = LogLines(313, 800);
  const std::string log = dir.Read("SKULKTON.LOG");
  ASSERT_TRUE(log.starts_with(kept));
  const std::string ours = log.substr(kept.size());
  std::string expected_ours;
  for (const std::string& event :
       {std::string("The Boss' boys were seen re-possessing John Doe's car"),
        std::string("The Boss' boys were seen re-possessing MaryAnn Smith's house"),
        "John Doe hired a guild member, who was seen stealing $ " + std::to_string(stolen_from_jane) + " from Jane Roe",
        "Jane Roe hired a guild member, who was seen stealing $ " + std::to_string(stolen_from_boss) +
            " from Big Boss"}) {
    // The entries expected so far give the offset of the next one, whose own date and time are
    // then read out of it. They start at 5, after the line end and "On ", and at 19, after the 10
    // characters of date and " at ". substr throws when it starts past the end, so std::min turns
    // a log that is too short into a failed expectation instead.
    std::string header = ours.substr(std::min(expected_ours.size(), ours.size()));
    std::string entry_date = header.substr(std::min<size_t>(5, header.size()), 10);
    std::string entry_time = header.substr(std::min<size_t>(19, header.size()), 8);
    EXPECT_TRUE(entry_date == date_before || entry_date == date_after) << entry_date;
    expected_ours += records::LogEntry(event, entry_date, entry_time);
  }
  EXPECT_EQ(ours, expected_ours);

  // The news tells the same four events in the order they happened, in its own wording. The
  // skipped contract appears in neither the news nor the log, only on the console.
  std::vector<std::string> news = NewsHeader(date);
  news.insert(news.end(),
              {"The Boss' boys were seen re-possessing John Doe's car!",
               "The Boss' boys were seen re-possessing MaryAnn Smith's house!",
               "A guild member, hired by John Doe, stole $ " + std::to_string(stolen_from_jane) + " from Jane Roe!",
               "A guild member, hired by Jane Roe, stole $ " + std::to_string(stolen_from_boss) + " from Big Boss!"});
  EXPECT_EQ(dir.Read("SKULNEWS"), Text(news));

  const std::string stamp = "As of " + date + " at " + time;
  const std::string thug = "  .... Thug (0)";
  // Places run from 10 down to 2, and those without a player keep their title. John, Mary and Jane
  // all stand at level 0, and such ties keep the order of the player file, which gives places 2, 3
  // and 4.
  std::vector<std::string> places = {"          10.  " + thug, "           9.  " + thug, "           8.  " + thug,
                                     "           7.  " + thug, "           6.  " + thug, "           5.  " + thug,
                                     "           4.  Jane Roe" + thug, "           3.  MaryAnn Smith" + thug,
                                     "           2.  John Doe" + thug};
  std::vector<std::string> list = {"", "                         The Top Ten Most Wanted List",
                                   "                         ----------------------------",
                                   "                         " + stamp, ""};
  list.insert(list.end(), places.begin(), places.end());
  list.insert(list.end(), {"", "                   And The Most Wanted Criminal In Town Is:",
                           "                   ----------------------------------------", "",
                           "           1.  Big Boss  .... Crime Lord (5)"});
  EXPECT_EQ(tenmost, Text(list));

  const std::string long_rule = "           --------------------------------------------------------";
  // The coloured bulletin below is built from this list by index: 1 to 4 are the headings, 6 to 14
  // the places, 16 and 20 the lines above the two rules. Adding or removing a line here shifts
  // those.
  std::vector<std::string> plain = {"", "                                Skulkton Door      ",
                                    "                         The Top Ten Most Wanted List",
                                    "                         ----------------------------",
                                    "                         " + stamp, ""};
  plain.insert(plain.end(), places.begin(), places.end());
  plain.insert(plain.end(), {"", "                   And The Most Wanted Criminal In Town Is:", long_rule,
                             "           1.  Big Boss  .... Crime Lord (5)", "",
                             "                   The Most Feared Criminal Of All Time Is:", long_rule,
                             "           Big Boss who reigned 3 days as Crime Lord!"});
  EXPECT_EQ(dir.Read("SKULBLT"), Text(plain));

  const std::string blue = "\x1b[1;34m", green = "\x1b[1;32m", cyan = "\x1b[1;36m", red = "\x1b[1;31m",
                    magenta = "\x1b[1;35m", yellow = "\x1b[1;33m", white = "\x1b[1;37m";
  std::vector<std::string> colour = {"\x1b[2J", green + plain[1], red + plain[2], yellow + plain[3],
                                     cyan + plain[4], ""};
  // These match the places from 10 down to 2: the first six are empty, then come 4, 3 and 2.
  const char* const names[] = {"", "", "", "", "", "", "Jane Roe", "MaryAnn Smith", "John Doe"};
  for (int k = 0; k < 9; ++k) {
    // The number column is 15 characters wide for one digit and for two, as in "          10.  "
    // and "           9.  ", so the cut falls just before the name.
    std::string label = plain[6 + static_cast<size_t>(k)].substr(0, 15);
    colour.push_back(green + label + blue + names[k] + magenta + "  .... " + white + "Thug (0)");
  }
  colour.insert(colour.end(),
                {"", red + plain[16], cyan + long_rule,
                 blue + "           1.  " + yellow + "Big Boss" + white + "  .... " + green + "Crime Lord (5)", "",
                 white + plain[20], magenta + long_rule,
                 green + "           Big Boss" + yellow + " who reigned" + blue + " 3" + yellow +
                     " days as Crime Lord!"});
  EXPECT_EQ(dir.Read("SKULBLTG"), Text(colour));

  // The first record is the longest reign and the second the current one. Big Boss goes from 2
  // days to 3, which beats Old Timer's 2, so he takes both.
  EXPECT_EQ(dir.Read("TOPSKUL"), Reign("Big Boss", 3) + Reign("Big Boss", 3));
  EXPECT_EQ(dir.Read("SKULBRAG"), Text({"--- Skulkton Update ---", "", "Welcome to the city.", "Mind your manners.", "",
                                        "-------------------------", "", "(" + stamp + ")", "",
                                        "The most wanted criminal in town's Big Boss who is a Crime Lord!", "",
                                        "-------------------------"}));
  EXPECT_EQ(dir.Read("SKULPERM"), "Welcome to the city.\r\nMind your manners.\r\n");
  // The lock files stay behind, empty, after the run.
  EXPECT_EQ(dir.Read("SKULKTON.LCK"), "");
  EXPECT_EQ(dir.Read("SKULEVEN.LCK"), "");
  // Comparing the whole set of names also catches a working file left over. JUMPLIST is gone
  // because its contracts were dealt with, and the journal stays to tell a second run today what
  // is done.
  EXPECT_EQ(Files(dir), (std::set<std::string>{"SKULUSER", "HOUSES", "SKULKTON.LOG", "SKULKTON.LCK", "SKULEVEN.LCK", "TOPSKUL",
                                               "SKULPERM", "SKULNEWS", "SKULKTON.CFG", "TENMOST", "SKULBLT",
                                               "SKULBLTG", "SKULBRAG", "SKULEVEN.JNL"}));
}

// With no players and no contracts nothing happens that could be reported, so the run has to make
// up its news. The seed fixes which story is drawn, but the test checks only its length.
TEST(Skuleven, QuietDayOnAnEmptyDirectory) {
  TempDir dir;
  dir.Write("SKULKTON.CFG", "RandomSeed = 99\n");
  Outcome run = RunSkuleven({});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("Task #4 (hi score list): Done!\n"
                         "  No bulletin name was given, so no bulletins were written.\n"
                         "\nMaking sure there's news tomorrow ... Ok!\n\n"
                         "All four tasks successfully completed!\n"),
            std::string::npos);
  // No players: lists with no names, no bulletins without their name; an
  // empty player file and contracts file.
  EXPECT_EQ(Files(dir), (std::set<std::string>{"SKULKTON.CFG", "SKULUSER", "JUMPLIST", "SKULKTON.LCK", "SKULEVEN.LCK",
                                               "SKULNEWS", "SKULEVEN.JNL", "TENMOST", "TOPSKUL", "SKULBRAG"}));
  EXPECT_EQ(dir.Read("SKULUSER"), "");
  EXPECT_EQ(dir.Read("JUMPLIST"), "");
  std::string news = dir.Read("SKULNEWS");
  // The header is rebuilt with the date found in the file. A date always takes 10 characters, so
  // the header's length tells where the story begins.
  ASSERT_GT(news.size(), 6u);
  // The header, then one canned story of one to three lines.
  std::string stories = news.substr(Text(NewsHeader(news.substr(news.find("for: ") + 5, 10))).size());
  int lines = 0;
  // Each line ends in two characters, so the search goes on at p + 2, and the number of line ends
  // is the number of lines.
  for (size_t p = stories.find("\r\n"); p != std::string::npos; p = stories.find("\r\n", p + 2)) ++lines;
  EXPECT_GE(lines, 1);
  EXPECT_LE(lines, 3);
}

// Follows one Crime Lord until he passes the record. After one day he has 1, after two he equals
// Old Timer's 2, which is not enough to replace him, and on the third his 3 takes the first record
// as well.
TEST(Skuleven, ReignCountsAcrossThreeRunsWithoutABulletinName) {
  TempDir dir;
  Player lord;
  lord.first = "Al";
  lord.last = "Capone";
  lord.house = lord.car = lord.business = lord.furniture = '5';
  dir.Write("SKULKTON.CFG", "");
  dir.Write("SKULUSER", crafted::Bytes(lord));
  dir.Write("TOPSKUL", Reign("Old Timer", 2) + Reign("No_one", 0));
  const std::string expected[] = {Reign("Old Timer", 2) + Reign("Al Capone", 1),
                                  Reign("Old Timer", 2) + Reign("Al Capone", 2),
                                  Reign("Al Capone", 3) + Reign("Al Capone", 3)};
  for (const std::string& topskul : expected) {
    // Each run a new day's: the journal of the last one finished.
    std::filesystem::remove("SKULEVEN.JNL");
    Outcome run = RunSkuleven({});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("  No bulletin name was given, so no bulletins were written.\n"), std::string::npos);
    EXPECT_EQ(dir.Read("TOPSKUL"), topskul);
  }
  // The colour bulletin is named by adding G to the bulletin's name, so a run that went ahead
  // without a name would leave a file called just "G".
  EXPECT_FALSE(dir.Exists("G"));
  // He owes nothing and nobody has a contract on him, so three runs leave his record as it was,
  // byte for byte.
  EXPECT_EQ(dir.Read("SKULUSER"), crafted::Bytes(lord));
}

TEST(Skuleven, RunsInTheSuppliedGameDirectory) {
  TempDir dir;
  // copy_file takes regular files and throws on a directory, so the game directory has to stay
  // flat for this test.
  for (const auto& entry : std::filesystem::directory_iterator(testing_support::SourceDir() + "/game"))
    std::filesystem::copy_file(entry.path(), dir.path() + "/" + entry.path().filename().string());
  Player lord;
  lord.house = lord.car = lord.business = lord.furniture = '5';
  // Written after the copying, so this one Crime Lord is the whole player file whatever was
  // copied.
  dir.Write("SKULUSER", crafted::Bytes(lord));
  std::string permanent = dir.Read("SKULPERM");
  ASSERT_FALSE(permanent.empty());
  Outcome run = RunSkuleven({"SKULBLT"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::string update = dir.Read("SKULBRAG");
  // The permanent text must come through unchanged between the title and the rule, whatever the
  // supplied file says.
  EXPECT_TRUE(update.starts_with("--- Skulkton Update ---\r\n\r\n" + permanent + "\r\n-------------------------\r\n"))
      << update;
  EXPECT_NE(update.find("The most wanted criminal in town's John Doe who is a Crime Lord!\r\n"), std::string::npos);
  EXPECT_TRUE(dir.Exists("SKULBLT"));
  EXPECT_TRUE(dir.Exists("SKULBLTG"));
}

TEST(Skuleven, AFileThatCannotBeReadEndsWithAnErrorStatus) {
  TempDir dir;
  // A directory in the file's place cannot be read as a file even by root, whom permission bits
  // would not stop. The relative name works because the test's current directory is the door
  // directory.
  ASSERT_EQ(mkdir("SKULUSER", 0755), 0);
  dir.Write("SKULNEWS", "yesterday\r\n");
  Outcome run = RunSkuleven({"SKULBLT"});
  EXPECT_NE(run.status, 0);
  // The output has to end here: the first failure stops the run, so no later task reports anything
  // and yesterday's news is still in place.
  EXPECT_TRUE(run.out.ends_with("Task #1 (re-possession): Failed!\n")) << run.out;
  EXPECT_TRUE(run.err.starts_with("skuleven: SKULUSER")) << run.err;
  EXPECT_NE(run.err.find("the daily run did not finish"), std::string::npos);
  EXPECT_EQ(dir.Read("SKULNEWS"), "yesterday\r\n");
}

// Every file of the directory with its bytes.
std::map<std::string, std::string> Snapshot(const TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const std::string& name : Files(dir)) files[name] = dir.Read(name);
  return files;
}

// The loan has two days left, so a run that really starts must rewrite SKULUSER. That is what
// makes an unchanged snapshot prove something.
void WriteADayToRun(TempDir& dir) {
  Player owing;
  owing.owed = 100;
  owing.days = '2';
  dir.Write("SKULUSER", crafted::Bytes({owing}));
  dir.Write("SKULNEWS", "yesterday\r\n");
  dir.Write("SKULKTON.CFG", "RandomSeed = 7\n");
}

TEST(Skuleven, HelpAndVersionPrintAndTouchNothing) {
  TempDir dir;
  WriteADayToRun(dir);
  auto before = Snapshot(dir);
  // The second case puts --help after a bulletin name: the name must not start a run before the
  // rest of the line has been read.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--help"}, "usage: skuleven [-q] BULLETIN\n"},
      {{"SKULBLT", "--help"}, "usage: skuleven [-q] BULLETIN\n"},
      {{"--version"}, "skuleven (Skulkton Door Daily Event Program) 2.0\n"},
  };
  for (const auto& [args, starts] : cases) {
    Outcome run = RunSkuleven(args);
    EXPECT_EQ(run.status, 0) << args[0];
    EXPECT_TRUE(run.out.starts_with(starts)) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Snapshot(dir), before) << args[0];
  }
}

TEST(Skuleven, AnyOtherWordStartingWithADashIsRefusedAndTouchesNothing) {
  TempDir dir;
  WriteADayToRun(dir);
  auto before = Snapshot(dir);
  // The cases are a short form that is not offered, a near miss that must not match as a prefix,
  // an option before the bulletin name, and a lone dash after it.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-h"}, {"--helpp"}, {"-x", "SKULBLT"}, {"SKULBLT", "-"}}) {
    Outcome run = RunSkuleven(args);
    EXPECT_EQ(run.status, 2) << args[0];
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("skuleven: unknown option -")) << run.err;
    EXPECT_NE(run.err.find("usage: skuleven [-q] BULLETIN\n"), std::string::npos);
    EXPECT_EQ(Snapshot(dir), before) << args[0];
  }
}

TEST(Skuleven, QuietRunDoesTheWorkAndPrintsOnlyErrors) {
  TempDir dir;
  WriteADayToRun(dir);
  std::string players = dir.Read("SKULUSER");
  Outcome run = RunSkuleven({"-q", "SKULBLT"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(dir.Exists("SKULBLT"));
  EXPECT_NE(dir.Read("SKULUSER"), players) << "the loan was counted down";

  // The second half checks that -q does not hide errors: the player file becomes a directory, so
  // the first task fails.
  ASSERT_EQ(std::filesystem::remove("SKULUSER"), true);
  ASSERT_EQ(mkdir("SKULUSER", 0755), 0);
  // A new day's run: the journal of today's says all is done.
  ASSERT_EQ(std::filesystem::remove("SKULEVEN.JNL"), true);
  // Here -q follows the bulletin name, the other way round from the run above, since options may
  // stand anywhere on the line.
  Outcome failed = RunSkuleven({"SKULBLT", "-q"});
  EXPECT_NE(failed.status, 0);
  EXPECT_EQ(failed.out, "");
  EXPECT_TRUE(failed.err.starts_with("skuleven: SKULUSER")) << failed.err;
}

}  // namespace
}  // namespace daily
