#pragma once

#include <span>
#include <string>
#include <string_view>

#include "door/drop_lines.h"

namespace door {

// The lines of DOOR.SYS the door reads.
std::span<const DropLineField> DoorSysFields();

// Reads a DOOR.SYS text (the 52-line form or the older, shorter ones) into
// `caller`; false with the reason when a line the door needs is missing or
// unusable.
bool ReadDoorSys(std::string_view text, DropCaller& caller, std::string& problem);

}  // namespace door
