#pragma once

#include "door/drop_lines.h"
#include "door/session.h"

namespace door {

// Fills the session from a text drop file as ReadDropFile does from
// PCBOARD.SYS: Drop gets a record of PCBOARD.SYS's shape holding what the
// file said (what the status bar and the sysop's keys show), and the time,
// names, display, graphics, port and speed values are derived from it.
void TakeDropCaller(Session& s, const DropCaller& caller);

}  // namespace door
