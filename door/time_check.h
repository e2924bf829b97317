#pragma once

#include <string>

#include "door/session.h"
#include "door/time_shown.h"

namespace door {

// Charges the time since the last check, ends the call on a keyboard
// time-out or when the time is used up, and issues the time warnings.
void CheckTime(Session& s);
// The same between keys typed ahead and lines sent, so that a caller who
// never pauses cannot keep the node past his time; not while the check
// itself, a sysop key's handler or the way out is running.
void CheckTimeWhileBusy(Session& s);

}  // namespace door
