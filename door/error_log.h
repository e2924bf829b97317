#pragma once

#include <string>

#include "door/session.h"

namespace door {

// "Skulkton Door error 53 on line 1234 at 14:05:33 on 12-19-1990", CR LF.
std::string ErrorLogLine(int number, int location, const std::string& time_text, const std::string& date_text);

// Appends the trapped error's line to "DoorErro.rs!", followed by its
// reason on a line of its own, indented by two blanks.
void LogError(Session& s);

// Appends a problem that ended nothing by itself (a bad setting, a drop
// file the door cannot use): "Skulkton Door warning at <time> on <date>",
// then the text indented on the next line.
void LogWarning(Session& s, const std::string& text);

// Tells the sysop, and puts a warning entry in the error log.
void ReportProblem(Session& s, const std::string& text);

}  // namespace door
