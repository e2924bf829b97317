#pragma once

#include "door/session.h"

namespace door {

// Rows 24 and 25 of the local console: title, key labels and the caller line.
void DrawStatusBar(Session& s);
// Rewrites the time on the caller line when its minute has changed.
void UpdateClock(Session& s);

// Prints `text` at a place on the console in the given colours, keeping the
// cursor and colour it found. Used for the status rows.
void PrintAt(Session& s, int row, int column, int foreground, int background, std::string_view text);

}  // namespace door
