#pragma once

#include <string_view>

#include "records/player_record.h"
#include "street/game.h"

namespace street {

// What one capture cost the player.
struct Penalty {
  float Fine = 0;      // the full fine, also when the cash covered only part of it
  int TurnsTaken = 0;  // 0 when the cash covered the fine
};

// Puts the player in front of the Police Headquarters, counts the capture
// and takes the fine: 200 for every capture so far, and for a fine beyond
// the cash one turn per 3200 unpaid (at least one). Neither cash nor turns
// go below 0.
Penalty ArrestPenalty(records::PlayerRecord& player);

// The 350-captures rule: the house freed, the goods, debt, alarm,
// ammunition, turns and captures gone, $250 left; the player's record is
// saved at once beside his freed house, and the event log says so.
void StripPossessions(Game& g);

// The capture that ends every failed theft: "Caught! The " + `catcher` +
// " taking you to Police Headquarters ...", the fine and the turns lost,
// the strip-down on the 350th capture. The fine goes by the cash his record
// holds now and is written at once. The player is left in front of the
// Police Headquarters (Location 5) at the street prompt.
Next CapturePlayer(Game& g, std::string_view catcher);

}  // namespace street
