#pragma once

#include <string>

#include "door/session.h"

namespace door {

// Shows the named game file in cyan, 22 lines a page, then the closing
// pause when `end_pause` is set. A caller who stops at a More prompt gets
// the pause either way. A missing file is a failure for the trap.
void ShowFile(Session& s, const std::string& name, bool end_pause);

}  // namespace door
