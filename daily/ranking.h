#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace daily {

struct RankEntry {
  std::string name;
  int score = 0;
};

// A place in the ranking without the name: the score and the player's
// record number.
struct RankSlot {
  int score = 0;
  int number = 0;
};

// The first `places` of `slots` (in file order) ranked by score, highest
// first, in the order the game's exchange sort over halving gaps leaves
// them: players see the order of equal scores, so it is that sort's, not a
// stable one's.
std::vector<RankSlot> FirstPlaces(const std::vector<RankSlot>& slots, size_t places);
// The same for the scores of players 1, 2, ... in that order.
std::vector<RankSlot> FirstPlaces(const std::vector<int>& scores, size_t places);

}  // namespace daily
