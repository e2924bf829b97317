#pragma once

#include <string>

#include "door/session.h"

namespace door {

// The door's one trap: tells the caller, marks the error for the log and
// ends through ReturnToBoard.
[[noreturn]] void TrapError(Session& s, int number, int location);

// "Skulkton Door error 53 on line 1234 at 14:05:33 on 12-19-1990", CR LF.
std::string ErrorLogLine(int number, int location, const std::string& time_text, const std::string& date_text);

// Appends the trapped error's line to "DoorErro.rs!".
void LogError(Session& s);

}  // namespace door
