#pragma once

#include <string>

#include "door/session.h"

namespace door {

// The door's one trap: tells the caller, marks the error for the log and
// ends through ReturnToBoard. `reason` says what failed ("SKULBRAG: No such
// file or directory"): it goes to stderr at once and to the log, never to
// the caller.
[[noreturn]] void TrapError(Session& s, int number, int location, const std::string& reason = "");

// The one way out: writes PCBOARD.SYS back, says good-bye, logs a trapped
// error, closes the line with DTR held and ends the door (throws DoorExit).
[[noreturn]] void ReturnToBoard(Session& s);
// The closing half alone, taken when the carrier is found lost.
[[noreturn]] void CloseAndEnd(Session& s);
// Saves the player once he has reached the street, unless the sysop has
// sent him back (and saved him) already: the endings other than the error
// trap keep what the call did.
void SaveArrivedPlayer(Session& s);
// The quit screen: saves the player and returns to the board.
[[noreturn]] void SayGoodbye(Session& s);

}  // namespace door
