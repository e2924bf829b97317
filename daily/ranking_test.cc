#include "daily/ranking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace daily {
namespace {

std::vector<std::string> Names(const std::vector<RankEntry>& entries) {
  std::vector<std::string> names;
  for (const RankEntry& e : entries) names.push_back(e.name);
  return names;
}

TEST(ExchangeSort, OrderOfEqualScores) {
  struct Case {
    std::vector<RankEntry> entries;
    std::vector<std::string> order;
  } cases[] = {
      {{{"A", 4}, {"B", 12}, {"C", 12}}, {"B", "C", "A"}},
      {{{"A", 5}}, {"A"}},
      {{{"A", 0}, {"B", 0}}, {"A", "B"}},
      {{{"A", 0}, {"B", 3}}, {"B", "A"}},
      {{{"A", 0}, {"B", 8}, {"C", 8}, {"D", 20}, {"E", 8}}, {"D", "B", "C", "E", "A"}},
      // Gap 3 swaps A and D first, so the later D ends ahead of B.
      {{{"A", 0}, {"B", 8}, {"C", 20}, {"D", 8}}, {"C", "D", "B", "A"}},
      // An entry without a name is never moved up.
      {{{"A", 1}, {"", 9}}, {"A", ""}},
  };
  for (Case& c : cases) {
    ExchangeSort(c.entries);
    EXPECT_EQ(Names(c.entries), c.order);
  }
}

TEST(ExchangeSort, TenThousandPlayersEndHighestFirst) {
  std::mt19937 engine(7);
  std::vector<RankEntry> entries;
  for (int i = 0; i < 10000; ++i) entries.push_back({"P" + std::to_string(i), static_cast<int>(engine() % 21)});
  std::vector<RankEntry> before = entries;
  ExchangeSort(entries);
  for (size_t i = 1; i < entries.size(); ++i) ASSERT_GE(entries[i - 1].score, entries[i].score) << i;
  std::sort(before.begin(), before.end(), [](auto& a, auto& b) { return a.name < b.name; });
  std::vector<RankEntry> after = entries;
  std::sort(after.begin(), after.end(), [](auto& a, auto& b) { return a.name < b.name; });
  for (size_t i = 0; i < after.size(); ++i) ASSERT_EQ(after[i].score, before[i].score);
}

// The slots of the top list, sorted on their own, end in the order the
// named entries of the same scores do.
TEST(ExchangeSort, SlotsEndInTheOrderOfNamedEntries) {
  std::mt19937 engine(11);
  std::vector<RankEntry> entries;
  std::vector<RankSlot> slots;
  for (int i = 0; i < 5000; ++i) {
    int score = static_cast<int>(engine() % 21);
    entries.push_back({std::to_string(i), score});
    slots.push_back({score, i});
  }
  ExchangeSort(entries);
  ExchangeSort(slots);
  ASSERT_EQ(slots.size(), entries.size());
  for (size_t i = 0; i < slots.size(); ++i) ASSERT_EQ(std::to_string(slots[i].number), entries[i].name) << i;
}

}  // namespace
}  // namespace daily
