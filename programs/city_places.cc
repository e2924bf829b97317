#include "programs/city_places.h"

#include "records/name_tables.h"
#include "scenes/casino.h"
#include "scenes/mall.h"
#include "scenes/park.h"
#include "scenes/police_hq.h"
#include "scenes/suburbs.h"
#include "street/place_greeting.h"

namespace programs {

// A place is added by its own files and its one line here.
street::PlaceTable CityPlaces() {
  using namespace records;
  street::PlaceTable places;
  places[kCasino] = scenes::VisitCasino;
  places[kMall] = scenes::VisitMall;
  places[kSuburbs] = scenes::VisitSuburbs;
  places[kBusinesses] = street::VisitGreetingOnly;
  places[kPoliceHq] = scenes::VisitPoliceHq;
  places[kAlarmStore] = street::VisitGreetingOnly;
  places[kFurnitureStore] = street::VisitGreetingOnly;
  places[kCarDealer] = street::VisitGreetingOnly;
  places[kGuild] = street::VisitGreetingOnly;
  places[kRealtors] = street::VisitGreetingOnly;
  places[kAmmoStore] = street::VisitGreetingOnly;
  places[kLoanSharks] = street::VisitGreetingOnly;
  places[kPawnShop] = street::VisitGreetingOnly;
  places[kPark] = scenes::VisitPark;
  return places;
}

}  // namespace programs
