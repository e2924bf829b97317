#include "daily/ranking.h"

#include <utility>

namespace daily {

void ExchangeSort(std::vector<RankEntry>& entries) {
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
        RankEntry& low = entries[i];
        RankEntry& high = entries[i + gap];
        if (low.score < high.score && !high.name.empty()) {
          std::swap(low, high);
          exchanged = true;
        }
      }
    }
  }
}

}  // namespace daily
