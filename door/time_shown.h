#pragma once

#include <string>

#include "door/session.h"

namespace door {

// Shows a pending time warning, with a bell.
void ShowPendingWarning(Session& s);
// "{ 25 min. left } " in front of a prompt.
void ShowTimeLeft(Session& s);
// "morning", "afternoon" or "evening" for a clock text hh:mm:ss.
std::string TimeOfDayWord(const std::string& clock_text);

}  // namespace door
