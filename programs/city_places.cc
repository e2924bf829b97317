#include "programs/city_places.h"

#include "records/name_tables.h"

// Every place's handler, declared from its row; its own header says the same.
#define PLACE(number, id, name, word, file, space, handler) \
  namespace space {                                        \
  street::Next handler(street::Game& g);                   \
  }
#include "records/places.def"
#undef PLACE

namespace programs {

street::PlaceTable CityPlaces() {
  street::PlaceTable places;
#define PLACE(number, id, name, word, file, space, handler) places[records::id] = space::handler;
#include "records/places.def"
#undef PLACE
  return places;
}

}  // namespace programs
