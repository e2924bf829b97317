#pragma once

#include <string>

#include "door/session.h"

namespace door {

// Charges the time since the last check, ends the call on a keyboard
// time-out or when the time is used up, and issues the time warnings.
void CheckTime(Session& s);
// The same between keys typed ahead and lines sent, so that a caller who
// never pauses cannot keep the node past his time; not while the check
// itself, a sysop key's handler or the way out is running.
void CheckTimeWhileBusy(Session& s);
// Shows a pending time warning, with a bell.
void ShowPendingWarning(Session& s);
// "{ 25 min. left } " in front of a prompt.
void ShowTimeLeft(Session& s);
// "morning", "afternoon" or "evening" for a clock text hh:mm:ss.
std::string TimeOfDayWord(const std::string& clock_text);

}  // namespace door
