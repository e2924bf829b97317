#pragma once

#include "door/drop_kind.h"
#include "door/drop_lines.h"

namespace door {

// A text drop file's values as ReadPcBoard takes PCBOARD.SYS's: the record
// gets a PCBOARD.SYS of that shape holding what the file said, and the
// time, names, display, graphics, port and speed values are derived from
// it.
void TakeDropCaller(const DropReading& reading, const DropCaller& caller, DroppedCall& call);

}  // namespace door
