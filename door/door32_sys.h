#pragma once

#include <span>
#include <string>
#include <string_view>

#include "door/drop_lines.h"

namespace door {

// The lines of DOOR32.SYS the door reads.
std::span<const DropLineField> Door32Fields();

// Reads a DOOR32.SYS text into `caller`; false with the reason when a line
// the door needs is missing or unusable.
bool ReadDoor32(std::string_view text, DropCaller& caller, std::string& problem);

}  // namespace door
