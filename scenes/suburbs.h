#pragma once

#include <array>
#include <optional>
#include <string>

#include "records/house_record.h"
#include "records/player_record.h"
#include "street/game.h"

namespace scenes {

// The house the player stands in front of, as read when he chose it.
struct HouseVisit {
  int HouseNumber = 0;
  std::string HouseName;       // cut before its first pair of blanks
  int OwnerNumber = 0;         // 0: nobody's (also an owner the player file lacks)
  std::string OwnerName = "Nobody";
  int HouseKind = 0;           // the owner's HouseType
  bool OwnerAlarm = false;
  float OwnerCash = 0;
  int OwnerFurniture = 0;
  std::array<std::string, records::kGraffitiLines> Lines;  // newest first, cut before three blanks
};

// House record n (1 to the number of houses) with its owner's details.
HouseVisit LoadHouseVisit(street::Game& g, int house_number);

// The grenades that destroy a house of `house_kind` (1 Shack to 5
// Mansion); 0 for a kind that is no house.
int GrenadeCost(int house_kind);

// What a thief gets for stolen furniture of `kind`: $500 when he has no
// house to put it in or already has furniture as good, else the furniture.
enum class FurnitureDeal { kCashNoHouse, kNewFurniture, kCashBetterOwned };
FurnitureDeal FurnitureOutcome(const records::PlayerRecord& thief, int kind);

// The yard's acts against the owner, each after its turn is taken. Each
// returns where the street goes on when it ends the visit, or nothing when
// the player stays in the yard. Every change to the owner's record is
// merged into it as it stands, and the thief's own record is saved with it.
std::optional<street::Next> StealFurniture(street::Game& g, HouseVisit& visit);
std::optional<street::Next> StealMoney(street::Game& g, HouseVisit& visit);
std::optional<street::Next> DestroyWithGrenades(street::Game& g, HouseVisit& visit);

// The answer of a yard with nothing in it; ends the visit.
street::Next EmptyLotAnswer(street::Game& g);

// Place 3, the suburbs: the list of houses, then the yard of the one
// chosen.
street::Next VisitSuburbs(street::Game& g);

}  // namespace scenes
