#include "daily/ranking.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>

namespace daily {
namespace {

// The game's exchange sort as written, kept here to hold the ranking to.
void ExchangeSort(std::vector<RankSlot>& slots) {
  size_t n = slots.size();
  size_t gap = 1;
  while (n >= gap) gap *= 2;
  while (gap > 1) {
    gap = (gap - 1) / 2;
    if (gap == 0) break;
    bool exchanged = true;
    while (exchanged) {
      exchanged = false;
      for (size_t i = 0; i + gap < n; ++i) {
        if (slots[i].score < slots[i + gap].score) {
          std::swap(slots[i], slots[i + gap]);
          exchanged = true;
        }
      }
    }
  }
}

std::vector<RankSlot> InFileOrder(const std::vector<int>& scores) {
  std::vector<RankSlot> slots;
  for (size_t i = 0; i < scores.size(); ++i) slots.push_back({scores[i], static_cast<int>(i)});
  return slots;
}

std::vector<int> Numbers(const std::vector<RankSlot>& slots) {
  std::vector<int> numbers;
  for (const RankSlot& s : slots) numbers.push_back(s.number);
  return numbers;
}

std::vector<std::pair<int, int>> Pairs(const std::vector<RankSlot>& slots) {
  std::vector<std::pair<int, int>> pairs;
  for (const RankSlot& s : slots) pairs.emplace_back(s.score, s.number);
  return pairs;
}

TEST(FirstPlaces, OrderOfEqualScores) {
  struct Case {
    std::vector<int> scores;
    size_t places;
    std::vector<int> order;
  } cases[] = {
      {{4, 12, 12}, 10, {1, 2, 0}},
      {{5}, 10, {0}},
      {{}, 10, {}},
      {{0, 0}, 10, {0, 1}},
      {{0, 3}, 10, {1, 0}},
      {{0, 8, 8, 20, 8}, 10, {3, 1, 2, 4, 0}},
      // Gap 3 swaps the first and the fourth first, so the later 8 ends ahead.
      {{0, 8, 20, 8}, 10, {2, 3, 1, 0}},
      // Which of equal scores at the last place get in follows the same order.
      {{0, 8, 20, 8}, 2, {2, 3}},
      {{7, 7, 7}, 0, {}},
  };
  for (const Case& c : cases) {
    std::vector<RankSlot> first = FirstPlaces(InFileOrder(c.scores), c.places);
    EXPECT_EQ(Numbers(first), c.order) << testing::PrintToString(c.scores) << " places " << c.places;
    for (const RankSlot& s : first) EXPECT_EQ(s.score, c.scores[static_cast<size_t>(s.number)]);
  }
}

// Against the exchange sort itself, on files of every shape: few scores (long
// runs of equal ones, large and small groups), many, the first places only and
// the whole file, record numbers not in file order.
TEST(FirstPlaces, SameOrderAsTheExchangeSort) {
  std::mt19937 engine(11);
  struct Shape {
    size_t players;
    int scores;
  } shapes[] = {{1, 1}, {2, 2}, {9, 3}, {10, 2}, {11, 2}, {63, 4}, {64, 5}, {65, 21},
                {3000, 2}, {3000, 3}, {5000, 21}, {5000, 1000}, {4097, 1}};
  for (const Shape& shape : shapes) {
    for (size_t places : {size_t{1}, size_t{10}, shape.players / 2, shape.players}) {
      std::vector<RankSlot> slots;
      for (size_t i = 0; i < shape.players; ++i)
        slots.push_back({static_cast<int>(engine() % static_cast<unsigned>(shape.scores)), static_cast<int>(engine() % 40000)});
      // A few high scores over a sea of equal ones: the big group follows them.
      if (shape.scores == 2) {
        for (int k = 0; k < 9; ++k) slots[engine() % slots.size()].score = 50 + k % 3;
      }
      std::vector<RankSlot> sorted = slots;
      ExchangeSort(sorted);
      sorted.resize(std::min(places, sorted.size()));
      std::vector<RankSlot> first = FirstPlaces(slots, places);
      ASSERT_EQ(Pairs(first), Pairs(sorted)) << shape.players << " players, " << shape.scores << " scores, "
                                                 << places << " places";
      // The scores alone, of players numbered 1 on in file order.
      std::vector<int> scores;
      std::vector<RankSlot> numbered;
      for (const RankSlot& slot : slots) {
        scores.push_back(slot.score);
        numbered.push_back({slot.score, static_cast<int>(scores.size())});
      }
      ASSERT_EQ(Pairs(FirstPlaces(scores, places)), Pairs(FirstPlaces(numbered, places))) << shape.players << " players";
    }
  }
}

}  // namespace
}  // namespace daily
