#pragma once

#include <string>

#include "door/session.h"

namespace door {

// Problems for the sysop that the caller must not see. Standard error is
// left out when it is the caller's own line (a BBS that hands the caller
// over on descriptors 0, 1 and 2).

// "skulkton: " + text on standard error (or Session::SysopErrors).
void TellSysop(Session& s, const std::string& text);


// True when standard error is the caller's line, or may be: before the
// port is known, any port setting counts.
bool StderrReachesCaller(const Session& s);

// The name the sysop goes by towards the caller: "The SysOp" for the
// default settings, otherwise the first name alone.
std::string SysopDisplayName(const Session& s);

}  // namespace door
