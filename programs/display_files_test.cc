/*
 * Checks the text files in the game directory against the code's own tables, so that a price, name
 * or command changed in one place only fails here. The helpers read a file's raw bytes, split them
 * into lines and collect the expected names, prices and letters; the tests then compare the files
 * with them. MustRead reports a missing file and goes on with an empty text, while the loops that
 * use ReadGameFile report it and take the next file. The tests write nothing and share no state,
 * so their order does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "commerce/goods.h"
#include "platform/site_config.h"
#include "platform/text_lines.h"
#include "records/name_tables.h"
#include "records/player_record.h"
#include "street/street_loop.h"
#include "tests/paths.h"

namespace programs {
namespace {

std::string GameDir() { return testing_support::SourceDir() + "/game"; }

std::optional<std::string> ReadGameFile(const std::string& name) {
  // Binary mode keeps CR and LF as they are in the file, which FirstFault needs. A file that
  // cannot be opened gives nullopt, an empty one an empty string.
  std::ifstream file(GameDir() + "/" + name, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The file's bytes, or a test failure naming the missing file.
std::string MustRead(const std::string& name) {
  std::optional<std::string> bytes = ReadGameFile(name);
  // ADD_FAILURE marks the test as failed without leaving it, so the caller goes on with an empty
  // text.
  if (!bytes) ADD_FAILURE() << name << " is missing from " << GameDir();
  return bytes.value_or("");
}

std::vector<std::string> Lines(const std::string& bytes) { return platform::SplitLines(bytes); }

// The PC glyphs the texts may use: shades, box drawing and blocks.
bool IsPcGlyph(unsigned char byte) { return byte >= 176 && byte <= 223; }

// Describes the first byte that breaks the door's text file form: CR LF line
// ends only, ending with one, at most 79 columns, no escape or other control
// byte, and no high byte that is not a PC glyph (a stray UTF-8 sequence would
// show as garbage). Gives "" for a sound file.
std::string FirstFault(const std::string& bytes) {
  if (bytes.empty()) return "the file is empty";
  int line = 1;
  int column = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Unsigned, since a high byte in a signed char would be negative and be reported as a control
    // byte.
    unsigned char byte = static_cast<unsigned char>(bytes[i]);
    std::string where = "line " + std::to_string(line) + ": ";
    if (byte == '\r') {
      if (i + 1 >= bytes.size() || bytes[i + 1] != '\n') return where + "CR without LF";
      // The LF is skipped together with its CR, so the check below meets only an LF that had no CR
      // before it.
      ++i;
      ++line;
      column = 0;
      continue;
    }
    if (byte == '\n') return where + "LF without CR";
    // Escape is a control byte too; it is tested first to get a message of its own.
    if (byte == 27) return where + "escape byte";
    if (byte < 32 || byte == 127) return where + "control byte " + std::to_string(byte);
    if (byte >= 128 && !IsPcGlyph(byte)) return where + "byte " + std::to_string(byte) + " is no PC glyph";
    // Every byte that gets this far fills one column: the 79th passes, the 80th is a fault.
    if (++column > 79) return where + "longer than 79 columns";
  }
  // column is 0 right after a CR LF, so any other value means that the last line was not ended.
  if (column != 0) return "line " + std::to_string(line) + ": no line end after the last line";
  return "";
}

// The code's own tables, walked rather than copied.
std::vector<std::string> PlaceNames() {
  std::vector<std::string> names;
  for (int place = 1; place <= records::kPlaceCount; ++place) names.push_back(records::PlaceName(place));
  return names;
}

// Walks the whole sums from 0 to four times the top level and notes a name whenever it changes,
// which gives the ranks from lowest to highest. ExpectEntry takes a name's index in this list as
// its level, so the order matters.
std::vector<std::string> RankNames() {
  std::vector<std::string> names;
  for (double sum = 0; sum <= 4 * (records::kGoodsLevels - 1); ++sum) {
    std::string name = records::RankFor(sum).RankName;
    // Only the last name is compared: a rank that came back at a higher sum would be listed twice
    // and upset the count the instructions test expects.
    if (names.empty() || names.back() != name) names.push_back(name);
  }
  return names;
}

// A price list as the shop sells from it: the file, then each level's name
// and price.
struct PriceList {
  std::string file;
  std::vector<std::pair<std::string, long>> goods;
};

std::vector<PriceList> PriceLists() {
  std::vector<PriceList> lists;
  using commerce::Goods;
  for (Goods kind : {Goods::kBusiness, Goods::kFurniture, Goods::kCar, Goods::kHouse}) {
    const commerce::GoodsShop& shop = commerce::ShopOf(kind);
    PriceList list{shop.price_file, {}};
    for (int level = 1; level <= commerce::kTopLevel; ++level) {
      // Levels count from 1 and prices from 0, so level 1 takes prices[0].
      list.goods.emplace_back(commerce::ItemName(kind, level), static_cast<long>(shop.prices[level - 1]));
    }
    lists.push_back(list);
  }
  return lists;
}

std::vector<std::string> GreetingFiles() {
  std::vector<std::string> names;
  for (int place = 1; place <= records::kPlaceCount; ++place) names.push_back(records::PlaceFile(place));
  return names;
}

// Every file the door shows that comes with the game, plus the sysop's two.
std::vector<std::string> LineFiles() {
  std::vector<std::string> names = {
      "SKULBRAG", "NEWPLAY.1", "NEWPLAY.2",  "NEWPLAY.3",  "SKULMENU.STR", "SKULKTON.INS",
      "SKULNEWS", "SKULMENU.HSE", "SKULMENU.PRK", "BUSTED!", "TENMOST",     "BUSPRICE",
      "FURPRICE", "CARPRICE", "HOUPRICE",     "CRIMELOR.D", "SKULPERM",     "SKULKTON.CFG"};
  // The greetings come from the place table, so a new place has its file checked without a change
  // here.
  for (const std::string& greeting : GreetingFiles()) names.push_back(greeting);
  return names;
}

// "$60,000" for 60000.
std::string Dollars(long amount) {
  std::string digits = std::to_string(amount);
  // Commas go in from the right, so the positions still to come stay valid: 1234567 becomes
  // 1234,567 at 4 and then 1,234,567 at 1. at is signed because it starts at 0 or below for three
  // digits or fewer, which get no comma.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return "$" + digits;
}

// Blanks before the word are skipped. An empty or blank line gives "", so callers check the size
// before they look at a letter.
std::string FirstWord(const std::string& line) {
  std::istringstream words(line);
  std::string word;
  words >> word;
  return word;
}

// Checks the form only, two, two and four digits between dashes, so 99-99-9999 passes. The size is
// tested first, which keeps the fixed positions inside the text.
bool IsDate(const std::string& text) {
  if (text.size() != 10 || text[2] != '-' || text[5] != '-') return false;
  for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

// Again the form only: 14:05:33 passes and so does 99:99:99.
bool IsTime(const std::string& text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
  for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u})
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

TEST(DisplayFilesTest, FaultFinderCatchesEveryBrokenForm) {
  // The message must match exactly, line number included. Where a text has several bad bytes the
  // first one counts: of the three UTF-8 bytes of the curly quote, 226 ends the scan.
  const std::pair<std::string, std::string> cases[] = {
      {"", "the file is empty"},
      {"one\ntwo\r\n", "line 1: LF without CR"},
      {"one\rtwo\r\n", "line 1: CR without LF"},
      {"ok\r\n\x1b[36mcyan\r\n", "line 2: escape byte"},
      {"tab\there\r\n", "line 1: control byte 9"},
      {std::string(80, 'x') + "\r\n", "line 1: longer than 79 columns"},
      {"it\xe2\x80\x99s\r\n", "line 1: byte 226 is no PC glyph"},
      {"no end", "line 1: no line end after the last line"},
  };
  for (const auto& [bytes, fault] : cases) EXPECT_EQ(FirstFault(bytes), fault) << bytes;
  // The sound case: 79 glyphs are just within the limit, and an empty line is allowed.
  EXPECT_EQ(FirstFault(std::string(79, '\xcd') + "\r\n\r\n"), "");
}

TEST(DisplayFilesTest, EveryTextFileIsDosTextWithinSeventyNineColumns) {
  for (const std::string& name : LineFiles()) {
    // Read without MustRead, so that a missing file is reported once and not as an empty file as
    // well.
    std::optional<std::string> bytes = ReadGameFile(name);
    if (!bytes) {
      ADD_FAILURE() << name << " is missing from " << GameDir();
      continue;
    }
    EXPECT_EQ(FirstFault(*bytes), "") << name;
  }
}

// Files shown right above a prompt must leave the lines that come with them
// on the 23-row window; a greeting is one screen.
TEST(DisplayFilesTest, ScreenFilesFitOnTheirScreen) {
  // The number is the most lines a file may have: 20 leaves 3 of the 23 rows for what follows it,
  // 17 leaves 6.
  std::vector<std::pair<std::string, size_t>> limits = {
      {"NEWPLAY.1", 20},    {"NEWPLAY.2", 20}, {"NEWPLAY.3", 20},  {"SKULMENU.STR", 17},
      {"SKULMENU.HSE", 17}, {"SKULMENU.PRK", 19}, {"BUSTED!", 18},  {"CRIMELOR.D", 18},
      {"BUSPRICE", 19},     {"FURPRICE", 19},  {"CARPRICE", 19},   {"HOUPRICE", 19}};
  for (const std::string& greeting : GreetingFiles()) limits.emplace_back(greeting, 18);
  // A missing file counts as 0 lines and would pass this check, but MustRead has already failed
  // the test.
  for (const auto& [name, most] : limits) EXPECT_LE(Lines(MustRead(name)).size(), most) << name;
}

TEST(DisplayFilesTest, PriceListsOfferExactlyTheFiveGoodsAtTheirPrices) {
  for (const PriceList& list : PriceLists()) {
    SCOPED_TRACE(list.file);
    std::vector<std::string> choices;
    for (const std::string& line : Lines(MustRead(list.file))) {
      std::string word = FirstWord(line);
      // A choice is a line that begins with one digit and a dot, such as "3."; headings and blank
      // lines are passed over.
      if (word.size() == 2 && std::isdigit(static_cast<unsigned char>(word[0])) && word[1] == '.')
        choices.push_back(line);
    }
    // The loop below uses one index for both lists, so it must not run when their sizes differ.
    ASSERT_EQ(choices.size(), list.goods.size());
    for (size_t i = 0; i < choices.size(); ++i) {
      const std::string& line = choices[i];
      const auto& [name, price] = list.goods[i];
      EXPECT_EQ(FirstWord(line), std::to_string(i + 1) + ".") << line;
      size_t name_at = line.find(name);
      ASSERT_NE(name_at, std::string::npos) << line;
      // The search starts at the name, so a dollar sign in front of it is not taken for the price.
      // Without a match the test ends here, since substr would throw on npos.
      size_t price_at = line.find('$', name_at);
      ASSERT_NE(price_at, std::string::npos) << line;
      // The word is compared whole, so "$600" does not pass for "$60".
      EXPECT_EQ(FirstWord(line.substr(price_at)), Dollars(price)) << line;
    }
  }
}

TEST(DisplayFilesTest, InstructionsCoverEveryPlaceRankAndPrice) {
  std::string text = MustRead("SKULKTON.INS");
  // Place names are looked for in this lower-case copy, whatever their capitals in the text; ranks
  // and goods must match the text exactly.
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string place : PlaceNames()) {
    for (char& c : place) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(lower.find(place), std::string::npos) << place;
  }
  std::vector<std::string> ranks = RankNames();
  EXPECT_EQ(ranks.size(), 6u);
  for (const std::string& rank : ranks) EXPECT_NE(text.find(rank), std::string::npos) << rank;
  // The cast makes to_string print a whole number; a floating value would come out with six
  // decimals.
  EXPECT_NE(text.find(std::to_string(static_cast<int>(records::kDailyTurns)) + " turns"), std::string::npos);
  std::vector<std::string> lines = Lines(text);
  for (const PriceList& list : PriceLists()) {
    for (const auto& [name, price] : list.goods) {
      // One line with the name and then the right price is enough. The name may stand in other
      // lines too, with another price or none, and these do not count against it.
      bool priced = false;
      for (const std::string& line : lines) {
        size_t name_at = line.find(name);
        if (name_at == std::string::npos) continue;
        size_t price_at = line.find('$', name_at);
        if (price_at != std::string::npos && FirstWord(line.substr(price_at)) == Dollars(price)) priced = true;
      }
      EXPECT_TRUE(priced) << name << " at " << Dollars(price);
    }
  }
}

TEST(DisplayFilesTest, TraitsAreNumberedInTableOrder) {
  std::string text = MustRead("NEWPLAY.3");
  size_t from = 0;
  for (int trait = 1; trait <= records::kTraitCount; ++trait) {
    std::string label = std::to_string(trait) + ". " + records::TraitName(trait);
    size_t at = text.find(label, from);
    ASSERT_NE(at, std::string::npos) << label;
    // The next search begins behind this label, so a trait that stands before its predecessor is
    // not found and the test fails.
    from = at + label.size();
  }
}

// The street's command letters as its menu shows them: capitals, "?" aside.
std::set<std::string> StreetMenuLetters() {
  std::set<std::string> letters;
  for (char letter : street::StreetCommandLetters()) {
    // "?" is left out because MenuLetters gathers letters only; the menu test looks for it
    // separately.
    if (letter != '?') letters.insert(std::string(1, static_cast<char>(std::toupper(letter))));
  }
  return letters;
}

// The single letters that begin a menu's lines are the commands it offers.
std::set<std::string> MenuLetters(const std::string& name) {
  std::set<std::string> letters;
  for (const std::string& line : Lines(MustRead(name))) {
    std::string word = FirstWord(line);
    // A longer first word is ordinary text. Case is kept, so a small letter in a menu does not
    // match the capital expected of it.
    if (word.size() == 1 && std::isalpha(static_cast<unsigned char>(word[0]))) letters.insert(word);
  }
  return letters;
}

TEST(DisplayFilesTest, MenusOfferExactlyTheCommandsOfTheirLoops) {
  // The street's set comes from the code's own list, while the other two are written out and have
  // to follow their menus by hand.
  const std::pair<const char*, std::set<std::string>> menus[] = {
      {"SKULMENU.STR", StreetMenuLetters()},
      {"SKULMENU.HSE", {"P", "R", "V", "B", "T", "D", "S", "L", "H"}},
      {"SKULMENU.PRK", {"W", "V", "T", "I", "S", "L", "H"}},
  };
  for (const auto& [name, letters] : menus) {
    // Sets are compared, so a missing letter and an extra one both fail, but the order of the
    // lines is free.
    EXPECT_EQ(MenuLetters(name), letters) << name;
    EXPECT_NE(MustRead(name).find('?'), std::string::npos) << name;
  }
}

TEST(DisplayFilesTest, RemarkFilesHoldWholeSeventyFiveByteRecords) {
  for (int number = 1; number <= records::kTraitCount; ++number) {
    std::string trait = records::TraitName(number);
    SCOPED_TRACE(trait);
    std::optional<std::string> bytes = ReadGameFile(trait);
    if (!bytes) {
      ADD_FAILURE() << trait << " is missing from " << GameDir();
      continue;
    }
    EXPECT_FALSE(bytes->empty());
    // The records have no line ends between them, so the size alone shows whether the last is
    // whole: 300 bytes are 4 records, 301 fail.
    EXPECT_EQ(bytes->size() % 75, 0u);
    for (size_t start = 0; start < bytes->size(); start += 75) {
      std::string record = bytes->substr(start, 75);
      // A high byte fails whether char is signed or not: it is either negative or above 126.
      bool printable = std::all_of(record.begin(), record.end(), [](char c) { return c >= 32 && c < 127; });
      EXPECT_TRUE(printable) << "record " << start / 75 + 1;
      // The remark ends at the first two spaces in a row; without such a pair the whole record is
      // the remark.
      std::string remark = record.substr(0, record.find("  "));
      EXPECT_FALSE(remark.empty()) << "record " << start / 75 + 1;
      // Only spaces may follow. Two spaces between words of a remark therefore fail here, as the
      // words after them count as stray text.
      EXPECT_EQ(record.find_first_not_of(' ', remark.size()), std::string::npos)
          << "text after the remark's padding: " << record;
    }
  }
}

TEST(DisplayFilesTest, FirstNewspaperHasTheDailyHeader) {
  std::vector<std::string> lines = Lines(MustRead("SKULNEWS"));
  // The header takes the first six lines, so seven means at least one line of news; the fixed
  // indexes below rely on it.
  ASSERT_GE(lines.size(), 7u);
  const std::string dashes(79, '-');
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "           T H E    D A I L E Y    C R I M E    S C E N E    P O S T");
  EXPECT_EQ(lines[2], dashes);
  const std::string lead = "Final edition for: ";
  const std::string price = "           $1.00 (you'll probably steal it anyway)";
  // The date's 10 characters stand between the two fixed parts. Once the size is right, the
  // positions cut out below are all inside the line.
  ASSERT_EQ(lines[3].size(), lead.size() + 10 + price.size());
  EXPECT_EQ(lines[3].substr(0, lead.size()), lead);
  EXPECT_TRUE(IsDate(lines[3].substr(lead.size(), 10))) << lines[3];
  EXPECT_EQ(lines[3].substr(lead.size() + 10), price);
  EXPECT_EQ(lines[4], dashes);
  EXPECT_EQ(lines[5], "");
  for (size_t i = 6; i < lines.size(); ++i) EXPECT_FALSE(lines[i].empty()) << "story line " << i + 1;
}

// The "As of" line: `lead` + date + " at " + time + `tail`.
void ExpectAsOf(const std::string& line, const std::string& lead, const std::string& tail) {
  // 22 is 10 for the date, 4 for " at " and 8 for the time. A wrong size leaves this function
  // only, and the calling test goes on with its next line.
  ASSERT_EQ(line.size(), lead.size() + 22 + tail.size()) << line;
  EXPECT_EQ(line.substr(0, lead.size()), lead);
  EXPECT_TRUE(IsDate(line.substr(lead.size(), 10))) << line;
  EXPECT_EQ(line.substr(lead.size() + 10, 4), " at ");
  EXPECT_TRUE(IsTime(line.substr(lead.size() + 14, 8))) << line;
  EXPECT_EQ(line.substr(lead.size() + 22), tail);
}

// An entry line: place label, name, "  .... ", rank name, " (", level, ")".
void ExpectEntry(const std::string& line, int place) {
  // Place 10 has one space less in front, so that the dots after the numbers stand in one column.
  std::string label = place == 10 ? "          10.  " : "           " + std::to_string(place) + ".  ";
  ASSERT_EQ(line.substr(0, label.size()), label) << line;
  // What lies between the label and the dots is the name, which is not checked.
  size_t dots = line.find("  .... ", label.size());
  ASSERT_NE(dots, std::string::npos) << line;
  // The dots with the spaces around them are 7 characters long.
  std::string rank = line.substr(dots + 7);
  bool known = false;
  std::vector<std::string> ranks = RankNames();
  // The number in brackets must be the rank's own: the first name of RankNames goes with (0), the
  // second with (1).
  for (size_t level = 0; level < ranks.size(); ++level)
    known = known || rank == ranks[level] + " (" + std::to_string(level) + ")";
  EXPECT_TRUE(known) << line;
}

TEST(DisplayFilesTest, FirstMostWantedListHasTheDailyForm) {
  std::vector<std::string> lines = Lines(MustRead("TENMOST"));
  // The exact count comes first, as every line is then looked up by a fixed index.
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "                         The Top Ten Most Wanted List");
  EXPECT_EQ(lines[2], "                         ----------------------------");
  ExpectAsOf(lines[3], "                         As of ", "");
  EXPECT_EQ(lines[4], "");
  // The places count down: 10 is at index 5, 9 at index 6 and 2 at index 13. Place 1 stands apart
  // at index 18.
  for (int place = 10; place >= 2; --place) ExpectEntry(lines[5 + 10 - place], place);
  EXPECT_EQ(lines[14], "");
  EXPECT_EQ(lines[15], "                   And The Most Wanted Criminal In Town Is:");
  EXPECT_EQ(lines[16], "                   ----------------------------------------");
  EXPECT_EQ(lines[17], "");
  ExpectEntry(lines[18], 1);
}

TEST(DisplayFilesTest, FirstHallOfFameWrapsTheSysopsTextAsTheDailyRunDoes) {
  std::vector<std::string> perm = Lines(MustRead("SKULPERM"));
  std::vector<std::string> lines = Lines(MustRead("SKULBRAG"));
  // Two lines stand above the sysop's text and eight below it.
  ASSERT_EQ(lines.size(), perm.size() + 10);
  EXPECT_EQ(lines[0], "--- Skulkton Update ---");
  EXPECT_EQ(lines[1], "");
  for (size_t i = 0; i < perm.size(); ++i) EXPECT_EQ(lines[2 + i], perm[i]);
  // The index of the first line after the sysop's text: with 5 lines in SKULPERM it is 7, and the
  // closing rule is at 14, the last of 15 lines.
  const size_t tail = 2 + perm.size();
  const std::string rule(25, '-');
  EXPECT_EQ(lines[tail], "");
  EXPECT_EQ(lines[tail + 1], rule);
  EXPECT_EQ(lines[tail + 2], "");
  ExpectAsOf(lines[tail + 3], "(As of ", ")");
  EXPECT_EQ(lines[tail + 4], "");
  const std::string& wanted = lines[tail + 5];
  const std::string lead = "The most wanted criminal in town's ";
  EXPECT_EQ(wanted.substr(0, lead.size()), lead);
  bool known = false;
  for (const std::string& rank : RankNames()) {
    std::string end = " who is a " + rank + "!";
    // The name in the middle may be anything, so only the line's two ends are compared. The size
    // is tested first because the subtraction would wrap around on a shorter line.
    known = known || (wanted.size() > end.size() && wanted.substr(wanted.size() - end.size()) == end);
  }
  EXPECT_TRUE(known) << wanted;
  EXPECT_EQ(lines[tail + 6], "");
  EXPECT_EQ(lines[tail + 7], rule);
}

TEST(DisplayFilesTest, SampleSiteSettingsSetEveryKeyToItsDefaultButDailyRun) {
  std::string text = MustRead("SKULKTON.CFG");
  std::vector<std::string> warnings;
  platform::SiteConfig sample = platform::ParseSiteConfig(text, warnings);
  // ParseSiteConfig puts its complaints in this list, so the sample has to be read without one.
  EXPECT_TRUE(warnings.empty());
  const platform::SiteConfig defaults;
  EXPECT_EQ(sample.BoardName, defaults.BoardName);
  EXPECT_EQ(sample.SysopFirstName, defaults.SysopFirstName);
  EXPECT_EQ(sample.SysopLastName, defaults.SysopLastName);
  EXPECT_EQ(sample.Com1, defaults.Com1);
  EXPECT_EQ(sample.Com2, defaults.Com2);
  EXPECT_EQ(sample.LocalConsole, defaults.LocalConsole);
  EXPECT_EQ(sample.RandomSeed, defaults.RandomSeed);
  EXPECT_EQ(sample.DotDelayMs, defaults.DotDelayMs);
  EXPECT_EQ(sample.NameFrom, defaults.NameFrom);
  EXPECT_EQ(sample.CallerCharset, defaults.CallerCharset);
  EXPECT_EQ(sample.WebDir, defaults.WebDir);
  EXPECT_EQ(sample.Door32Socket, defaults.Door32Socket);
  EXPECT_EQ(sample.League, defaults.League);
  EXPECT_EQ(sample.LeagueBoard, defaults.LeagueBoard);
  EXPECT_EQ(sample.LeagueKey, defaults.LeagueKey);
  EXPECT_EQ(sample.LeagueMembers, defaults.LeagueMembers);
  EXPECT_EQ(sample.LeagueOutbound, defaults.LeagueOutbound);
  EXPECT_EQ(sample.LeagueInbound, defaults.LeagueInbound);
  EXPECT_EQ(sample.Bulletin, defaults.Bulletin);
  // The one exception: a directory --setup makes runs the night's work
  // itself, while an older one without the line keeps its scheduler.
  EXPECT_EQ(sample.DailyRun, "auto");
  EXPECT_EQ(defaults.DailyRun, "cron");
  // Equal values cannot tell a key set to its default from one left out, so the keys written in
  // the file are gathered as well. Comment lines and empty lines are passed over.
  std::set<std::string> keys;
  for (const std::string& line : Lines(text))
    if (!line.empty() && line[0] != '#') keys.insert(FirstWord(line));
  // The set must match exactly: a key added to the sample or dropped from it has to be changed
  // here too.
  EXPECT_EQ(keys, (std::set<std::string>{"BoardName", "SysopFirstName", "SysopLastName", "COM1", "COM2",
                                         "LocalConsole", "RandomSeed", "DotDelayMs", "NameFrom", "CallerCharset",
                                         "WebDir", "Door32Socket", "League", "LeagueBoard", "LeagueKey",
                                         "LeagueMembers", "LeagueOutbound", "LeagueInbound", "DailyRun", "Bulletin"}));
}

}  // namespace
}  // namespace programs
