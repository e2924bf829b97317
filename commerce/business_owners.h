#pragma once

#include "street/game.h"

namespace commerce {

// Every player who owns a business, with its name, under a heading; a More
// prompt whenever 22 lines have been shown. False when the caller stopped
// the list there.
bool ListBusinessOwners(street::Game& g);

}  // namespace commerce
