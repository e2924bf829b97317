#pragma once

#include "street/game.h"

namespace street {

// The greeting a place shows the first time it is entered in a call: a
// welcome line and the place's own text file, with its closing pause when
// `end_pause` is set. Clears the screen every time.
void PlaceGreeting(Game& g, bool end_pause);

}  // namespace street
