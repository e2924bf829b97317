/*
 * Checks the two park files in game/ against the table that makes them and against the tips the
 * desk sergeant sells. The fixture cuts each file into records of fixed length and decodes them
 * before a test body runs. One test compares the files with BuildFiles byte for byte; the others
 * check rules the table must keep, such as item numbers in range, people in tip order and values
 * that rise with the level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text_case.h"
#include "scenes/park_files.h"
#include "scenes/police_hq.h"
#include "tests/paths.h"
#include "tools/park/park_table.h"

namespace parkdata {
namespace {

using platform::Lower;

std::string GameFile(const std::string& name) {
  std::ifstream file(testing_support::SourceDir() + "/game/" + name, std::ios::binary);
  // The failure is recorded but the function goes on, so a missing file also comes back as an
  // empty string.
  if (!file) ADD_FAILURE() << name << " is missing from game/";
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Text of nothing but spaces gives "": find_last_not_of returns npos, and npos + 1 wraps to 0.
std::string Trimmed(const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

// The entries of a tip's list: "A, b, c and d." gives A, b, c, d.
std::vector<std::string> TipEntries(std::string tip) {
  tip.pop_back();  // the full stop
  std::vector<std::string> entries;
  std::size_t from = 0;
  while (true) {
    std::size_t comma = tip.find(", ", from);
    if (comma == std::string::npos) break;
    entries.push_back(tip.substr(from, comma - from));
    from = comma + 2;
  }
  std::string last = tip.substr(from);
  // Only the part after the last comma is searched for " and ". A tip that ends "clown,
  // bodybuilder." has none there, and its last entry is taken whole.
  std::size_t gap = last.find(" and ");
  if (gap != std::string::npos) {
    entries.push_back(last.substr(0, gap));
    last = last.substr(gap + 5);
  }
  entries.push_back(last);
  return entries;
}

// The two supplied files, walked as the game reads them.
class SuppliedParkFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string people_bytes = GameFile(scenes::kParkPeopleFileName);
    std::string item_bytes = GameFile(scenes::kParkItemsFileName);
    // A size that is not a whole number of records stops the test here, before a short tail could
    // reach the decoder.
    ASSERT_EQ(people_bytes.size() % scenes::kParkPersonLength, 0u);
    ASSERT_EQ(item_bytes.size() % scenes::kParkItemLength, 0u);
    for (std::size_t at = 0; at < people_bytes.size(); at += scenes::kParkPersonLength)
      people.push_back(scenes::DecodeParkPerson(std::string_view(people_bytes).substr(at, scenes::kParkPersonLength)));
    for (std::size_t at = 0; at < item_bytes.size(); at += scenes::kParkItemLength)
      items.push_back(scenes::DecodeParkItem(std::string_view(item_bytes).substr(at, scenes::kParkItemLength)));
  }
  // Item numbers in a person's record count from 1, so number 1 is items[0]. A 0 or a number past
  // the end makes at() throw instead of reading outside the vector.
  const scenes::ParkItem& ItemOf(const scenes::ParkPerson& p, int category) const {
    return items.at(static_cast<std::size_t>(p.Items[category] - 1));
  }

  std::vector<scenes::ParkPerson> people;
  std::vector<scenes::ParkItem> items;
};

// Every tip the table follows is one the desk sergeant sells.
TEST(ParkTableTest, FollowsTheSergeantsOwnTips) {
  std::set<std::string> sold;
  // Tips are gathered by trying 801 bribes, from 1 to 400001 in steps of 500, each with a fresh
  // purse. A tip sold only between two steps would be missed.
  for (double bribe = 1; bribe <= 400001; bribe += 500) {
    float cash = 1e7f;
    sold.insert(scenes::BribeTip(bribe, cash).Tip);
  }
  for (const Group& group : Groups()) EXPECT_EQ(sold.count(group.tip), 1u) << group.tip;
  EXPECT_EQ(sold.count(kJewelTip), 1u);
  EXPECT_EQ(sold.count("I hear pawn stores pay good money for police badges!"), 1u);
  EXPECT_EQ(Groups().size(), 13u);
}

TEST_F(SuppliedParkFiles, AreWhatTheTableMakes) {
  Files made = BuildFiles();
  // Any edit to the table fails here until the files are written again with the command in the
  // message.
  EXPECT_EQ(GameFile("SKULKMON"), made.people) << "run build/make_park_files game";
  EXPECT_EQ(GameFile("SKULITEM"), made.items) << "run build/make_park_files game";
}

TEST_F(SuppliedParkFiles, EveryPersonHasALevelAndFiveItemsOfTheItemsFile) {
  // An empty file passes the length checks in SetUp, and the loop below would then check nothing.
  ASSERT_FALSE(people.empty());
  for (const scenes::ParkPerson& p : people) {
    EXPECT_GE(p.Level, 0) << p.Name;
    EXPECT_LE(p.Level, 5) << p.Name;
    for (int item : p.Items) {
      EXPECT_GE(item, 1) << p.Name;
      EXPECT_LE(item, static_cast<int>(items.size())) << p.Name;
    }
  }
}

TEST_F(SuppliedParkFiles, NamesAndDescriptionsReadWellAndAreNeverCut) {
  const std::string vowels = "aeiouAEIOU";
  for (const scenes::ParkPerson& p : people) {
    std::string name = Trimmed(p.Name), description = Trimmed(p.Description);
    // "There is currently a ... here." and "Caught! The ... is taking you".
    EXPECT_TRUE(name.starts_with("a ")) << name;
    EXPECT_GT(name.size(), 3u) << name;
    // The character after "a " must not be a vowel: "a old man" fails, "a grumpy old man" passes.
    EXPECT_EQ(vowels.find(name[2]), std::string::npos) << name << " wants \"an\"";
    EXPECT_EQ(name.find("  "), std::string::npos) << name;
    EXPECT_FALSE(description.empty()) << name;
    EXPECT_EQ(description.find("  "), std::string::npos) << description;
  }
  for (const scenes::ParkItem& item : items) {
    std::string name = Trimmed(item.Name);
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name, "NOTHING");
    EXPECT_EQ(name.find("  "), std::string::npos) << name;
    EXPECT_GT(item.Value, 0) << name;
    EXPECT_EQ(item.Value, std::floor(item.Value)) << name;
  }
}

TEST_F(SuppliedParkFiles, ThePeopleAreTheTipsGroupsInTheirOrder) {
  // Counts through the file across all groups. The third group has five people, records 12 to 16,
  // so the fourth starts at 17.
  std::size_t next = 0;
  for (const Group& group : Groups()) {
    std::vector<std::string> entries = TipEntries(group.tip);
    ASSERT_EQ(group.people.size(), entries.size()) << group.tip;
    for (std::size_t level = 0; level < entries.size(); ++level) {
      const Person& person = group.people[level];
      // tip_word keeps the tip's own spelling and capitals, "homocide detective" included; only
      // the stored name is compared in lower case.
      EXPECT_EQ(person.tip_word, entries[level]);
      std::string word = Lower(entries[level]);
      // The tip misspells the detective; the park spells him right.
      if (word == "homocide detective") word = "homicide detective";
      ASSERT_LT(next, people.size());
      const scenes::ParkPerson& stored = people[next++];
      // This also catches a name too long for its field, since the stored one would be cut.
      EXPECT_EQ(Trimmed(stored.Name), person.name);
      EXPECT_NE(Lower(stored.Name).find(word), std::string::npos) << stored.Name << " is not the " << word;
      EXPECT_EQ(stored.Level, static_cast<int>(level)) << stored.Name;
    }
  }
  EXPECT_EQ(next, people.size());
  EXPECT_EQ(people.size(), 77u);  // twelve groups of six and one of five
}

TEST_F(SuppliedParkFiles, TheJewelsRankInTheTipsOrder) {
  float last_value = 0;
  for (const std::string& entry : TipEntries(kJewelTip)) {
    std::string word = Lower(entry);
    std::vector<const scenes::ParkItem*> found;
    for (const scenes::ParkItem& item : items) {
      // Names are compared word by word, so a jewel's name inside a longer word does not count.
      std::istringstream words(Lower(Trimmed(item.Name)));
      std::string w;
      while (words >> w)
        if (w == word) found.push_back(&item);
    }
    // Exactly one item may carry the word; a second one, even a person's own item, would leave the
    // rank unclear.
    ASSERT_EQ(found.size(), 1u) << word;
    EXPECT_GT(found[0]->Value, last_value) << word;
    last_value = found[0]->Value;
  }
}

bool IsBadge(const scenes::ParkItem& item) { return item.Name.find("Badge") != std::string::npos; }

// Badges aside, which rise among themselves (below).
TEST_F(SuppliedParkFiles, ValuesRiseWithTheLevelInEveryCategory) {
  // One map for each category, from level to the values found there. The map runs through the
  // levels in rising order, which the comparison below depends on.
  std::map<int, std::vector<float>> by_level[scenes::kItemCategories];
  for (const scenes::ParkPerson& p : people)
    for (int c = 0; c < scenes::kItemCategories; ++c)
      if (!IsBadge(ItemOf(p, c))) by_level[c][p.Level].push_back(ItemOf(p, c).Value);
  for (int c = 0; c < scenes::kItemCategories; ++c) {
    float highest_below = 0;
    for (const auto& [level, values] : by_level[c]) {
      // The cheapest item of a level must beat the dearest of the level before, so the ranges
      // never touch.
      EXPECT_GT(*std::min_element(values.begin(), values.end()), highest_below) << "category " << c + 1;
      highest_below = *std::max_element(values.begin(), values.end());
    }
  }
}

TEST_F(SuppliedParkFiles, PoliceBadgesPawnHigherThanAnythingElseAtTheirLevel) {
  // Two passes, because a badge can be judged only once the best other value of its level is known
  // over all people. At level 0 that is 4650 against a badge of 11620.
  std::map<int, float> best_other, badge_at;
  for (const scenes::ParkPerson& p : people)
    for (int c = 0; c < scenes::kItemCategories; ++c)
      if (!IsBadge(ItemOf(p, c))) best_other[p.Level] = std::max(best_other[p.Level], ItemOf(p, c).Value);
  for (const scenes::ParkPerson& p : people)
    for (int c = 0; c < scenes::kItemCategories; ++c)
      if (IsBadge(ItemOf(p, c))) {
        // No two people of the same level may carry a badge, or the later one would overwrite the
        // first.
        EXPECT_EQ(badge_at.count(p.Level), 0u) << p.Name;
        badge_at[p.Level] = ItemOf(p, c).Value;
        EXPECT_GT(ItemOf(p, c).Value, best_other[p.Level]) << p.Name;
      }
  ASSERT_EQ(badge_at.size(), 6u);  // the whole police force, rookie to chief, carries one
  for (int level = 1; level < 6; ++level) EXPECT_GT(badge_at[level], badge_at[level - 1]);
}

}  // namespace
}  // namespace parkdata
