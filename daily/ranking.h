#pragma once

#include <string>
#include <vector>

namespace daily {

struct RankEntry {
  std::string name;
  int score = 0;
};

// A place in the ranking without the name: the score and the player's
// record number. Every player has a name there, so every slot may move up.
struct RankSlot {
  int score = 0;
  int number = 0;
};

// Sorts by score, highest first, with the game's own exchange sort over
// halving gaps; the order it leaves equal scores in is part of what players
// see, so it must not be replaced by another sort. Entries with an empty name
// are never moved up.
void ExchangeSort(std::vector<RankEntry>& entries);
// The same sort over slots, which leaves them in the order it leaves
// entries of the same scores with names.
void ExchangeSort(std::vector<RankSlot>& slots);

}  // namespace daily
