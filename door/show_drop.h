#pragma once

#include <string>

#include "door/session.h"

namespace door {

// A dump of the drop file as the door read it into `s` (ReadDropFile):
// every field of it the door knows, as stored, then the values the door
// derives from them. For the sysop's troubleshooting.
std::string DropFileDump(const Session& s, const std::string& bytes);

}  // namespace door
