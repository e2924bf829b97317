#pragma once

#include <string>

#include "street/game.h"

namespace scenes {

// The sergeant's answer to a bribe.
struct BribeAnswer {
  std::string Tip;
  double Bribe = 0;  // as offered; 0 for an offer of nothing or less
};

// Chooses the tip a bribe buys (the dearer the bribe, the better the tip)
// and takes the bribe from `cash`; a bribe beyond the cash is not paid and
// buys only the sergeant's scorn.
BribeAnswer BribeTip(double bribe, float& cash);

// Place 5: a tip for a bribe, or the most-wanted list the daily run writes.
street::Next VisitPoliceHq(street::Game& g);

}  // namespace scenes
