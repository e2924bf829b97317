#pragma once

#include "door/session.h"

namespace door {

// Shows the file named by TextFileName in cyan, 22 lines a page, then a
// pause unless NoEndPause is set. A missing file is a failure for the trap.
void ShowTextFile(Session& s);

// ShowTextFile of the named file, without the closing pause when asked;
// NoEndPause is clear again afterwards.
void ShowFile(Session& s, const std::string& name, bool no_end_pause = false);

// "More: (H)elp?": sets NonStop or StopDisplay from the answer and erases
// itself. The caller sets LineCount back to 0.
void MorePrompt(Session& s);

// One line of a paged listing: sends it in cyan and asks More after every
// 22 lines unless NonStop. Returns false once the caller chose to stop.
bool SendPagedLine(Session& s, const std::string& line);

}  // namespace door
