#pragma once

#include "street/game.h"

namespace commerce {

// The places where the player buys, borrows and sells. Each works on the
// loaded player and ends at the street prompt, or at the street top when
// the caller stops the business owners' list at a More prompt.
street::Next VisitBusinesses(street::Game& g);
street::Next VisitAlarmStore(street::Game& g);
street::Next VisitFurnitureStore(street::Game& g);
street::Next VisitCarDealer(street::Game& g);
street::Next VisitGuild(street::Game& g);
street::Next VisitRealtors(street::Game& g);
street::Next VisitAmmoStore(street::Game& g);
street::Next VisitLoanSharks(street::Game& g);
street::Next VisitPawnShop(street::Game& g);

}  // namespace commerce
