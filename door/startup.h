#pragma once

#include <functional>
#include <string>

#include "door/session.h"

namespace door {

// Runs one call from start-up to the end: reads the command line text and
// the drop file, opens the line, shows the opening screens and hands the
// caller to `arrive`. Every ending comes back here; the result is the exit
// code, always 0.
int RunDoor(Session& s, const std::string& command_line, const std::function<void(Session&)>& arrive);

void ShowCredits(Session& s);
void ShowTitle(Session& s);

}  // namespace door
