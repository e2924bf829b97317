#include "programs/city_places.h"

#include <gtest/gtest.h>

#include "records/name_tables.h"

namespace programs {
namespace {

TEST(CityPlacesTest, EveryPlaceOfTheCityHasItsEntryPoint) {
  street::PlaceTable places = CityPlaces();
  EXPECT_FALSE(places[0]);
  for (int place = 1; place <= records::kPlaceCount; ++place) {
    EXPECT_TRUE(places[static_cast<size_t>(place)]) << records::PlaceName(place);
  }
}

}  // namespace
}  // namespace programs
