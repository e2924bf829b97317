#pragma once

#include <string>
#include <vector>

#include "platform/random.h"
#include "records/player_record.h"
#include "street/game.h"

namespace street {

// The five ways of travel, 1 to 5.
struct Way {
  const char* name;
  float cost;
  int mugging_chance;   // percent, before the rank's protection
  const char* refusal;  // to a player who cannot pay the fare; none on foot
};
inline constexpr int kWayCount = 5;
// Way `way` (1 to 5).
const Way& WayOf(int way);

// The destinations, numbered from 1, two to a line: the left one padded
// with dots to a column, a last one of an odd count alone on its line.
void SendPlaceMenu(door::Session& s, const std::vector<std::string>& names);

// The two menus, destination then way; an answer that picks nothing, or
// the place the player already stands at, stays without a turn.
Next TravelMenu(Game& g);

// The trip itself from its cost on: a refused way changes nothing; else the
// fare is paid, the player may be mugged on the way, arrives at
// `destination` (a known place) and has one turn less.
Next MakeTrip(Game& g, int destination, int way);

// The mugging on the way: cash taken, else the first stolen item, else a
// beating, by the cash his record holds now; what it took is written at
// once. Continues the "Traveling" line.
void Mugging(Game& g);

// Takes 1 to 25 percent of the player's cash (at least $1) and returns the
// amount taken.
float MuggingAmount(records::PlayerRecord& player, platform::Random& random);

}  // namespace street
