#pragma once

#include "street/game.h"

namespace scenes {

// Place 1: baccarat against the Dealer or a stored player, round by round
// until one side is cleaned out or the player leaves. The game leaves one
// entry in the event log when the player's cash changed; a stored
// opponent's record and the player's own are written together on leaving.
// Ends at the street's top.
street::Next VisitCasino(street::Game& g);

}  // namespace scenes
