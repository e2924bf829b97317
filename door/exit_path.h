#pragma once

#include "door/session.h"

namespace door {

// The one way out: writes PCBOARD.SYS back, says good-bye, logs a trapped
// error, closes the line with DTR held and ends the door (throws DoorExit).
[[noreturn]] void ReturnToBoard(Session& s);
// The closing half alone, taken when the carrier is found lost.
[[noreturn]] void CloseAndEnd(Session& s);
// The quit screen: saves the player and returns to the board.
[[noreturn]] void SayGoodbye(Session& s);

}  // namespace door
