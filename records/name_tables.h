#pragma once

#include <array>
#include <string>

#include "records/number_text.h"
#include "records/player_record.h"

namespace records {

// The fixed name tables, indexed by a player record's field. An index is
// taken as the nearest whole number; one outside its table (a damaged
// record) gives the empty text, as index 0 of the trait and place tables
// does.
std::string CarName(double car_type);              // 0 "No car!" .. 5
std::string FurnitureName(double furniture_type);  // 0 "No furniture!" .. 5
std::string BusinessName(double business_type);    // 0 "No business!" .. 5
std::string HouseName(double house_type);          // 0 "No house!" .. 5
std::string TraitName(double trait);               // 1 "Anger" .. 5 "Happy"
// The places' columns of records/places.def, by Location.
std::string PlaceName(double location);  // "Casino", "Police Headquarters"
std::string PlaceWord(double location);  // the greeting's short name: "Furnture", "Park"
std::string PlaceFile(double location);  // the greeting's text file: "Furnture.TXT"

inline constexpr int kGoodsLevels = 6;  // 0 to 5
inline constexpr int kTraitCount = 5;

// The places of the city by the number a player record's Location holds,
// one row each in records/places.def.
enum Place {
#define PLACE(number, id, name, word, file, space, handler) id = number,
#include "records/places.def"
#undef PLACE
};
inline constexpr int kPlaceCount = 0
#define PLACE(number, id, name, word, file, space, handler) +1
#include "records/places.def"
#undef PLACE
    ;

struct Rank {
  double GoodsSum = 0;
  int Level = 0;
  std::string RankName = "Thug";
};

// The rank the goods sum reaches: 0 Thug, 4 Robber, 8 Thief, 12 Prowler,
// 16 Master Thief, 20 and above Crime Lord. A sum below 0, which no record
// holds, is a Thug.
Rank RankFor(double goods_sum);
// The rank of a record's four goods.
Rank RankOf(const PlayerRecord& player);

// The name a stolen-goods slot holds when it holds nothing.
inline constexpr char kNoItem[] = "NOTHING";

// One of the session's five stolen-goods slots, emptied to kNoItem worth 0.
// The places ask a slot different questions, each answered here.
struct StolenGoods {
  std::string Item = kNoItem;
  float Value = 0;

  // Names an item, whatever it is worth: what a mugging takes and what a
  // park visitor is seen carrying.
  bool Named() const { return Item != kNoItem; }
  // Named and worth more than 0: what the pawn shop buys and what the park
  // counts as full; any other slot is empty to them.
  bool Filled() const { return Named() && Value > 0; }
  // Unnamed and worth 0 or less: where the park puts what a theft takes.
  bool Free() const { return !Named() && Value <= 0; }
  // Named and worth anything but 0: what the park's inventory lists.
  bool Listed() const { return Named() && Value != 0; }
};
// Slot 1 is [0].
using StolenSlots = std::array<StolenGoods, 5>;

// The slots as a session starts with them: kNoItem, worth 0.
StolenSlots EmptyStolenSlots();

}  // namespace records
