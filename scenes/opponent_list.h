#pragma once

#include "scenes/opponent.h"
#include "street/game.h"

namespace scenes {

// The list of opponents, the Dealer first and every stored player but the
// caller in two columns, then the choice by number, asked again after a
// refused one. Enter, 0 or a negative number chooses the Dealer; a stored
// player without cash is made to borrow now.
Opponent ChooseOpponent(street::Game& g);

}  // namespace scenes
