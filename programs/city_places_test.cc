/*
 * Builds the city's table and checks that each place number, from 1 to kPlaceCount, holds a
 * handler that can be called.
 */
#include "programs/city_places.h"

#include <gtest/gtest.h>

#include "records/name_tables.h"

namespace programs {
namespace {

TEST(CityPlacesTest, EveryPlaceHasItsOwnHandler) {
  street::PlaceTable places = CityPlaces();
  for (int place = 1; place <= records::kPlaceCount; ++place)
    EXPECT_TRUE(static_cast<bool>(places[static_cast<size_t>(place)])) << records::PlaceName(place);
}

}  // namespace
}  // namespace programs
