#pragma once

#include "street/game.h"

namespace street {

// Whether the board plays in a league: only then is there a street
// command "l" and a line for it under the street's menu.
bool InLeague(const Game& g);

// The line the street's menu gets for "l" in a league.
void SendLeagueMenuLine(Game& g);

// The street command "l": every crook the league's boards have sent, most
// wanted first, a More prompt every page, and the board each is from.
Next LeagueList(Game& g);

}  // namespace street
