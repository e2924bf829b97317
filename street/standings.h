#pragma once

#include "street/game.h"

namespace street {

// The rank of the player's four goods as they stand; Level becomes its
// level.
records::Rank ComputeRank(Game& g);

// The player's values on one screen, name and rank on top, then eight rows
// of two columns, the right one from column 41. Clears the screen first
// unless `keep_screen`; ends with a pause when `end_pause` is set.
void StatusScreen(Game& g, bool keep_screen, bool end_pause);

// Every player in the file with his rank, numbered from 1, with a More
// prompt whenever 22 lines have gone by (17 entries on the first page).
// Ends with a pause, except when the caller stops it at a More prompt or
// `subroutine` is set (a place showing it as part of its own screen).
void UserList(Game& g, bool subroutine);

// After a purchase: saves the player with the date he came with, works the
// rank out again and tells it.
Next RankReport(Game& g);

// A purchase refused because another player already owns the full set.
Next CrimeLordRefusal(Game& g);

}  // namespace street
