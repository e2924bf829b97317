#include "daily/ranking.h"

#include <algorithm>
#include <functional>
#include <span>

namespace daily {
namespace {

// The exchange sort, run to the end at each gap, leaves every chain of
// entries a gap apart sorted by score with equal scores in the order they
// had: the chain's stable sort, whatever the order of its exchanges. So an
// entry's place after a gap is its chain's start plus the gap times the
// number of entries in the chain that go before it: the higher ones, and the
// equal ones that stood before it. Only entries scoring at least as much as
// it count, so the entries that can reach the first places are followed
// alone, grouped by score, each group in order of place.
struct Follow {
  size_t place = 0;
  int number = 0;
  int score = 0;
};

std::vector<size_t> Gaps(size_t n) {
  size_t gap = 1;
  while (n >= gap) gap *= 2;
  std::vector<size_t> gaps;
  for (gap = (gap - 1) / 2; gap > 0; gap = (gap - 1) / 2) gaps.push_back(gap);
  return gaps;
}

// Places are distinct and below n: a large group goes in order through a
// table of places, a small one by comparison.
// The table is made when a group first needs it.
void OrderByPlace(std::span<Follow> group, std::vector<int>& at_place, size_t n) {
  if (group.size() < 1024) {
    std::sort(group.begin(), group.end(), [](const Follow& a, const Follow& b) { return a.place < b.place; });
    return;
  }
  at_place.resize(n);
  std::fill(at_place.begin(), at_place.end(), -1);
  for (const Follow& f : group) at_place[f.place] = f.number;
  size_t k = 0;
  for (size_t place = 0; place < at_place.size(); ++place) {
    if (at_place[place] >= 0) group[k++] = {place, at_place[place], group[0].score};
  }
}

// The first `places` of `n` entries, entry i's score `score(i)` and its
// number `number(i)`.
template <typename Score, typename Number>
std::vector<RankSlot> First(size_t n, size_t places, const Score& score, const Number& number) {
  places = std::min(places, n);
  if (places == 0) return {};
  // The lowest score of the first places: for a few places, from the
  // highest scores kept in order as they come, with no copy of every score.
  std::vector<int> highest;
  if (places <= 64) {
    highest.reserve(places + 1);
    for (size_t i = 0; i < n; ++i) {
      const int s = score(i);
      if (highest.size() == places && s <= highest.back()) continue;
      highest.insert(std::upper_bound(highest.begin(), highest.end(), s, std::greater<int>()), s);
      if (highest.size() > places) highest.pop_back();
    }
  } else {
    highest.reserve(n);
    for (size_t i = 0; i < n; ++i) highest.push_back(score(i));
    std::nth_element(highest.begin(), highest.begin() + static_cast<std::ptrdiff_t>(places - 1), highest.end(),
                     std::greater<int>());
    highest.resize(places);
  }
  const int lowest = highest[places - 1];
  std::vector<Follow> followed;
  for (size_t i = 0; i < n; ++i) {
    if (score(i) >= lowest) followed.push_back({i, number(i), score(i)});
  }
  std::stable_sort(followed.begin(), followed.end(), [](const Follow& a, const Follow& b) { return a.score > b.score; });
  std::vector<std::span<Follow>> groups;
  for (size_t start = 0, end = 0; start < followed.size(); start = end) {
    while (end < followed.size() && followed[end].score == followed[start].score) ++end;
    groups.emplace_back(followed.data() + start, end - start);
  }
  std::vector<size_t> ahead_in_chain;
  std::vector<int> at_place;
  for (size_t gap : Gaps(n)) {
    ahead_in_chain.assign(gap, 0);
    for (std::span<Follow> group : groups) {
      for (Follow& f : group) {
        size_t chain = f.place % gap;
        f.place = chain + gap * ahead_in_chain[chain]++;
      }
      OrderByPlace(group, at_place, n);
    }
  }
  std::vector<RankSlot> first;
  for (size_t k = 0; k < places; ++k) first.push_back({followed[k].score, followed[k].number});
  return first;
}

}  // namespace

std::vector<RankSlot> FirstPlaces(const std::vector<RankSlot>& slots, size_t places) {
  return First(slots.size(), places, [&](size_t i) { return slots[i].score; }, [&](size_t i) { return slots[i].number; });
}

std::vector<RankSlot> FirstPlaces(const std::vector<int>& scores, size_t places) {
  return First(scores.size(), places, [&](size_t i) { return scores[i]; },
               [](size_t i) { return static_cast<int>(i) + 1; });
}

}  // namespace daily
