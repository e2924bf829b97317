#include "daily/ranking.h"

#include <utility>

namespace daily {
namespace {

template <typename Entry, typename MayRise>
void SortByScore(std::vector<Entry>& entries, MayRise may_rise) {
  size_t n = entries.size();
  size_t gap = 1;
  while (n >= gap) gap *= 2;
  while (gap > 1) {
    gap = (gap - 1) / 2;
    if (gap == 0) break;  // a gap of 0 compares each entry with itself
    bool exchanged = true;
    while (exchanged) {
      exchanged = false;
      for (size_t i = 0; i + gap < n; ++i) {
        Entry& low = entries[i];
        Entry& high = entries[i + gap];
        if (low.score < high.score && may_rise(high)) {
          std::swap(low, high);
          exchanged = true;
        }
      }
    }
  }
}

}  // namespace

void ExchangeSort(std::vector<RankEntry>& entries) {
  SortByScore(entries, [](const RankEntry& e) { return !e.name.empty(); });
}

void ExchangeSort(std::vector<RankSlot>& slots) {
  SortByScore(slots, [](const RankSlot&) { return true; });
}

}  // namespace daily
