#pragma once

#include <string>

#include "door/pager.h"
#include "door/session.h"
#include "platform/text_line_reader.h"

namespace door {

// Shows the named game file in cyan, 22 lines a page, then the closing
// pause when `end_pause` is set. A caller who stops at a More prompt gets
// the pause either way. A missing file is a failure for the trap.
void ShowFile(Session& s, const std::string& name, bool end_pause);
// The same with every control byte shown as a blank: for a file that other
// programs or a text editor may have written, such as the log, whose bytes
// must not reach the callers' terminals as sequences.
void ShowPlainFile(Session& s, const std::string& name, bool end_pause);

// Sends the lines `lines` has left through `pager` in cyan, with their
// control bytes shown as blanks where `plain`; where `dos_end`, a DOS
// end-of-file mark (Ctrl-Z) ends the text. False when the caller stopped.
bool SendTextLines(Session& s, platform::TextLineReader& lines, Pager& pager, bool plain, bool dos_end);

}  // namespace door
