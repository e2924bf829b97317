#pragma once

#include <string>

#include "door/session.h"

namespace scenes {

// The chance in percent that a thief of `thief_level` robs a victim of
// `victim_level` (both 0 to 5): 50 between equals, 50 + 10 x the victim's
// level against a lower one, 50 - 10 x it against a higher one.
int TheftChance(int thief_level, int victim_level);

// The thief's name in the log entries of the yard: "Someone" when 20 x
// `level` beats a draw of 0 to 100, else the caller's name. A thief of
// level 0 is always named.
std::string HideName(door::Session& s, int level);

// Who caught a thief in the suburbs, as the capture's "Caught! The ..."
// line goes on: one of six drawn uniformly.
std::string DrawCatcher(door::Session& s);

}  // namespace scenes
