/*
 * Builds the day's most wanted list as lines of text: a plain list, a plain and a coloured
 * bulletin, and a short update notice. Nothing here reads or writes files; the callers get vectors
 * of lines without line ends. The list and both bulletins take their entries from EntryLine, which
 * adds colours only when it is given a set of them. They run from place 10 down to 2 and hold back
 * place 1 for a heading of its own.
 */
#include "daily/most_wanted.h"

#include "platform/pc_colors.h"
#include "platform/product.h"
#include "records/number_text.h"

namespace daily {
namespace {

// The leading spaces place each rule on the screen. The short rule lies exactly under the list
// title and the list rule under the "And The Most Wanted" heading, so a changed heading needs its
// rule changed too.
const std::string kShortRule = "                         ----------------------------";
const std::string kListRule = "                   ----------------------------------------";
const std::string kLongRule = "           --------------------------------------------------------";
const std::string kUpdateRule = "-------------------------";
const std::string kTitle = std::string(32, ' ') + std::string(platform::kProductTitle) + std::string(6, ' ');
const std::string kListTitle = "                         The Top Ten Most Wanted List";
const std::string kMostWanted = "                   And The Most Wanted Criminal In Town Is:";
const std::string kMostFeared = "                   The Most Feared Criminal Of All Time Is:";
const std::string kNotBadEnough = "This town is not bad enough ... yet!";
const std::string kIndent = "           ";
const std::string kDots = "  .... ";

// Indexed by place - 1. Each label is 15 characters wide: "10." has one leading space fewer, so
// names start in the same column.
const char* const kPlaceLabels[10] = {
    "           1.  ", "           2.  ", "           3.  ", "           4.  ", "           5.  ",
    "           6.  ", "           7.  ", "           8.  ", "           9.  ", "          10.  ",
};

namespace ansi {
// Each sequence goes before the text it colours. Nothing resets the colour afterwards, so it lasts
// until the next sequence, on later lines too.
const std::string kBlue = platform::AnsiSequence(platform::kBrightBlue),
                  kGreen = platform::AnsiSequence(platform::kBrightGreen),
                  kCyan = platform::AnsiSequence(platform::kBrightCyan),
                  kRed = platform::AnsiSequence(platform::kBrightRed),
                  kMagenta = platform::AnsiSequence(platform::kBrightMagenta),
                  kYellow = platform::AnsiSequence(platform::kYellow),
                  kWhite = platform::AnsiSequence(platform::kWhite), kClear = "\x1b[2J";
}  // namespace ansi

std::string AsOf(const Stamp& stamp) { return "As of " + stamp.date + " at " + stamp.time; }

std::string RankText(const Standing& s) { return s.rank + " (" + std::to_string(s.level) + ")"; }

// The colours of an entry line's four pieces: label, name, dots, rank.
struct EntryColours {
  // These are references, so the strings they name must outlive the set.
  const std::string& label;
  const std::string& name;
  const std::string& dots;
  const std::string& rank;
};

// `place` runs from 1 to 10 and is not checked. A place without a player has an empty name and
// reads "10.    .... Thug (0)", the label's two spaces meeting those before the dots.
std::string EntryLine(int place, const TopTen& top, const EntryColours* colours = nullptr) {
  const Standing& s = top[static_cast<size_t>(place - 1)];
  const char* label = kPlaceLabels[place - 1];
  if (colours == nullptr) return label + s.name + kDots + RankText(s);
  return colours->label + label + colours->name + s.name + colours->dots + kDots + colours->rank + RankText(s);
}

void AddRunnersUp(std::vector<std::string>& lines, const TopTen& top, const EntryColours* colours = nullptr) {
  for (int place = 10; place >= 2; --place) lines.push_back(EntryLine(place, top, colours));
}

// NumberText puts a space before the digits, so none follows "reigned": 5 days give "who reigned 5
// days". The name alone decides whether there has been a reign; the days are not looked at.
std::string ReignLine(const Reign& all_time) {
  if (all_time.name == kNobody) return kIndent + kNotBadEnough;
  return kIndent + all_time.name + " who reigned" + records::NumberText(all_time.days) + " days as Crime Lord!";
}

// Must keep the same wording as ReignLine, with only colours between the pieces.
std::string ColourReignLine(const Reign& all_time) {
  using namespace ansi;
  if (all_time.name == kNobody) return kYellow + kIndent + kNotBadEnough;
  return kGreen + kIndent + all_time.name + kYellow + " who reigned" + kBlue + records::NumberText(all_time.days) +
         kYellow + " days as Crime Lord!";
}

}  // namespace

std::vector<std::string> TenMostLines(const TopTen& top, const Stamp& stamp) {
  std::vector<std::string> lines = {"", kListTitle, kShortRule, "                         " + AsOf(stamp), ""};
  AddRunnersUp(lines, top);
  lines.insert(lines.end(), {"", kMostWanted, kListRule, "", EntryLine(1, top)});
  return lines;
}

// Always 23 lines: 6 of head, 9 runners-up and 8 of tail. Unlike the plain list, it has the
// product title and the all-time reign, and no empty line between the long rule and place 1.
std::vector<std::string> PlainBulletinLines(const TopTen& top, const Stamp& stamp, const Reign& all_time) {
  std::vector<std::string> lines = {"", kTitle, kListTitle, kShortRule, "                         " + AsOf(stamp), ""};
  AddRunnersUp(lines, top);
  lines.insert(lines.end(), {"", kMostWanted, kLongRule, EntryLine(1, top), "", kMostFeared, kLongRule,
                             ReignLine(all_time)});
  return lines;
}

// Follows PlainBulletinLines line for line, so a line added to one belongs in the other. The
// clear-screen sequence stands where the plain bulletin has its empty first line.
std::vector<std::string> ColourBulletinLines(const TopTen& top, const Stamp& stamp, const Reign& all_time) {
  using namespace ansi;
  // Made once, at the first call. The references stay valid because the colour strings live as
  // long as the program.
  static const EntryColours kRunnersUp{kGreen, kBlue, kMagenta, kWhite};
  static const EntryColours kFirst{kBlue, kYellow, kWhite, kGreen};
  std::vector<std::string> lines = {kClear,
                                    kGreen + kTitle,
                                    kRed + kListTitle,
                                    kYellow + kShortRule,
                                    kCyan + "                         " + AsOf(stamp),
                                    ""};
  AddRunnersUp(lines, top, &kRunnersUp);
  lines.insert(lines.end(), {"", kRed + kMostWanted, kCyan + kLongRule, EntryLine(1, top, &kFirst), "",
                             kWhite + kMostFeared, kMagenta + kLongRule, ColourReignLine(all_time)});
  return lines;
}

// Adds ten lines around the permanent text, which is copied unchanged, empty lines included. Only
// place 1 of the list is used.
std::vector<std::string> UpdateLines(const std::vector<std::string>& permanent, const TopTen& top,
                                     const Stamp& stamp) {
  std::vector<std::string> lines = {"--- Skulkton Update ---", ""};
  lines.insert(lines.end(), permanent.begin(), permanent.end());
  const Standing& first = top[0];
  lines.insert(lines.end(), {"", kUpdateRule, "", "(" + AsOf(stamp) + ")", "",
                             "The most wanted criminal in town's " + first.name + " who is a " + first.rank + "!",
                             "", kUpdateRule});
  return lines;
}

}  // namespace daily
