#pragma once

#include <string>

#include "door/session.h"

namespace door {

// Shows the named game file in cyan, 22 lines a page, then the closing
// pause when `end_pause` is set. A caller who stops at a More prompt gets
// the pause either way. A missing file is a failure for the trap.
void ShowFile(Session& s, const std::string& name, bool end_pause);

// "More: (H)elp?": sets NonStop or StopDisplay from the answer and erases
// itself. The caller sets LineCount back to 0.
void MorePrompt(Session& s);

// One line of a paged listing: sends it in cyan and asks More after every
// 22 lines unless NonStop. Returns false once the caller chose to stop.
bool SendPagedLine(Session& s, const std::string& line);

}  // namespace door
