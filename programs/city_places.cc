#include "programs/city_places.h"

#include "commerce/places.h"
#include "records/name_tables.h"
#include "scenes/casino.h"
#include "scenes/mall.h"
#include "scenes/park.h"
#include "scenes/police_hq.h"
#include "scenes/suburbs.h"

namespace programs {

// A place is added by its own files and its one line here.
street::PlaceTable CityPlaces() {
  using namespace records;
  street::PlaceTable places;
  places[kCasino] = scenes::VisitCasino;
  places[kMall] = scenes::VisitMall;
  places[kSuburbs] = scenes::VisitSuburbs;
  places[kBusinesses] = commerce::VisitBusinesses;
  places[kPoliceHq] = scenes::VisitPoliceHq;
  places[kAlarmStore] = commerce::VisitAlarmStore;
  places[kFurnitureStore] = commerce::VisitFurnitureStore;
  places[kCarDealer] = commerce::VisitCarDealer;
  places[kGuild] = commerce::VisitGuild;
  places[kRealtors] = commerce::VisitRealtors;
  places[kAmmoStore] = commerce::VisitAmmoStore;
  places[kLoanSharks] = commerce::VisitLoanSharks;
  places[kPawnShop] = commerce::VisitPawnShop;
  places[kPark] = scenes::VisitPark;
  return places;
}

}  // namespace programs
