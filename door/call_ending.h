#pragma once

namespace door {

// How far the call has come towards its end.
struct CallEnding {
  bool PlayerArrived = false;  // a player is loaded: an ending saves him
  bool SysopReturned = false;  // the sysop sent the caller back to the board
  bool Leaving = false;        // the way out has begun: the time no longer runs out
  bool ExitStarted = false;    // the farewell is done: what follows only ends the door
  bool InTimeCheck = false;    // CheckTime is running (its own lines check nothing)

  // Whether the time check may end the call now.
  bool TimeMayRunOut() const { return !InTimeCheck && !Leaving && !ExitStarted; }
};

}  // namespace door
