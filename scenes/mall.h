#pragma once

#include <optional>

#include "street/game.h"

namespace scenes {

inline constexpr int kStoreCount = 5;

// The chance in percent that a theft from `store` (1 to 5) succeeds for a
// player of rank level `level` (0 Thug to 5 Crime Lord).
int StoreOdds(int level, int store);

// The most a theft from `store` (1 to 5) can take.
float LargestTake(int store);

// One theft: the amount, 1 up to the store's largest take, is drawn first,
// then a number from 1 to 100 in which 100 comes up twice as often; a
// number above the store's odds is a capture (nothing returned, the cash
// left alone), else the amount is added to the player's cash and returned.
// So odds t succeed t times in 101.
std::optional<float> StealFromStore(street::Game& g, int level, int store);

// Place 2: up to five thefts for the one turn of entering; a failed one
// ends in the police's capture.
street::Next VisitMall(street::Game& g);

}  // namespace scenes
