#pragma once

#include <string>

#include "platform/random.h"

namespace commerce {

// The pawnbroker's answer to one look at an item.
struct PawnDeal {
  float offer = 0;     // whole dollars
  std::string remark;  // shown only when the offer is refused
  bool thrown_out = false;
};

// The offer for an item worth `value` at the `haggle` count (1 for the
// first look): 75 % first, then better offers the more the player haggles,
// each with a chance that the pawnbroker throws him out instead, and out
// for certain from the sixth look on. Draws from `random`: for counts 2 to
// 5 the offer's draw, the remark, then the throw-out draw; for count 1 the
// remark alone; for 6 and more nothing.
PawnDeal PawnOffer(float value, int haggle, platform::Random& random);

}  // namespace commerce
