#pragma once

#include <string>
#include <vector>

namespace daily {

struct RankEntry {
  std::string name;
  int score = 0;
};

// Sorts by score, highest first, with the game's own exchange sort over
// halving gaps; the order it leaves equal scores in is part of what players
// see, so it must not be replaced by another sort. Entries with an empty name
// are never moved up.
void ExchangeSort(std::vector<RankEntry>& entries);

}  // namespace daily
