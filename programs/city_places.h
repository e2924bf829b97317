#pragma once

#include "street/game.h"

namespace programs {

// Every place of the city by its number, each entered through its own
// entry point.
street::PlaceTable CityPlaces();

}  // namespace programs
