#pragma once

#include "door/session.h"
#include "platform/data_io.h"
#include "street/game.h"

namespace street {

// The game's part of a call, entered once the door has sent the search
// line: finds the caller in the player file (a white dot for every five
// records) or makes him a new player, then runs the street until the call
// ends, with the given data files and places. Never returns; the door ends
// by door::DoorExit thrown from inside.
[[noreturn]] void ArrivePlayer(door::Session& s, platform::DataIo& io, const PlaceTable& places);

// The three settings questions, the save and the status screen. A new
// player's record is appended; with UpdateMode set the player's record is
// rewritten in place.
Next AskPlayerSettings(Game& g);

}  // namespace street
