/*
 * Looks up fixed names by the numbers a player record holds and finds the rank for a sum of goods.
 * The lookups go through Entry, which rounds the index and turns away one outside the table, so a
 * damaged record gives empty text and not a read past the end. The tables are constant, and
 * callers get their own copies of the texts.
 */
#include "records/name_tables.h"

#include <cmath>
#include <span>
#include <string_view>

namespace records {
namespace {

constexpr std::string_view kCars[] = {"No car!",     "C-Go Deluxe", "Ronda Accordian", "Stinkin' Clown Car",
                                      "Mercy-Bends", "Torch 486 Convertible"};
constexpr std::string_view kFurniture[] = {"No furniture!", "Lawn Chair",   "Used Sofa",
                                           "New Sofa",      "Leather Sofa", "Imported Sofa"};
constexpr std::string_view kBusinessNames[] = {"No business!",  "Mom and Pop Store", "Regular Store",
                                            "Small Company", "Large Corporation", "Business Empire"};
constexpr std::string_view kHouses[] = {"No house!", "Shack", "Townhouse", "Cape Cod", "Penthouse", "Mansion"};
constexpr std::string_view kTraits[] = {"", "Anger", "Casual", "Whine", "Excuse", "Happy"};

struct PlaceRow {
  int number;
  std::string_view name, word, file;
};
// Row 0 is a blank filler, so a place's number can be used as the index directly. The header
// expands the same places.def into the enum and the count, which keeps the three in step.
constexpr PlaceRow kPlaces[] = {
    {0, "", "", ""},
#define PLACE(number, id, name, word, file, space, handler) {number, name, word, file},
#include "records/places.def"
#undef PLACE
};

// A row's place in the table is its number, which the records hold.
consteval bool Numbered() {
  for (int i = 0; i < static_cast<int>(std::size(kPlaces)); ++i)
    if (kPlaces[i].number != i) return false;
  return true;
}
// A row of places.def that is missing or out of order stops the build here instead of giving
// places each other's names.
static_assert(Numbered());

struct RankRow {
  double at_least;
  std::string_view name;
};
// The rows must stay in ascending order, because RankFor stops at the first one the sum does not
// reach. A row's index is its level.
constexpr RankRow kRanks[] = {{0, "Thug"},     {4, "Robber"},        {8, "Thief"},
                              {12, "Prowler"}, {16, "Master Thief"}, {20, "Crime Lord"}};

// The table entry for `index`, or nothing when it lies outside the table.
template <typename T>
const T* Entry(std::span<const T> table, double index) {
  // Rounds by the current rounding mode, by default to the nearest with halves going to the even
  // number: 2.5 gives 2 and 3.5 gives 4.
  double whole = std::nearbyint(index);
  // The range test is negated as a whole so that NaN, which fails every such comparison, is
  // refused too. It must come before the cast, as converting an out-of-range double to size_t is
  // undefined.
  if (!(whole >= 0 && whole < static_cast<double>(table.size()))) return nullptr;
  return &table[static_cast<size_t>(whole)];
}

std::string Name(std::span<const std::string_view> table, double index) {
  const std::string_view* name = Entry(table, index);
  return name ? std::string(*name) : std::string();
}

}  // namespace

std::string CarName(double car_type) { return Name(kCars, car_type); }
std::string FurnitureName(double furniture_type) { return Name(kFurniture, furniture_type); }
std::string BusinessName(double business_type) { return Name(kBusinessNames, business_type); }
std::string HouseName(double house_type) { return Name(kHouses, house_type); }
std::string TraitName(double trait) { return Name(kTraits, trait); }

std::string PlaceName(double location) {
  // The span is spelled out because a template parameter is not deduced through the conversion
  // from array to span.
  const PlaceRow* place = Entry(std::span<const PlaceRow>(kPlaces), location);
  return place ? std::string(place->name) : std::string();
}

std::string PlaceWord(double location) {
  const PlaceRow* place = Entry(std::span<const PlaceRow>(kPlaces), location);
  return place ? std::string(place->word) : std::string();
}

std::string PlaceFile(double location) {
  const PlaceRow* place = Entry(std::span<const PlaceRow>(kPlaces), location);
  return place ? std::string(place->file) : std::string();
}

Rank RankFor(double goods_sum) {
  Rank rank;
  rank.GoodsSum = goods_sum;
  for (int level = 0; level < static_cast<int>(std::size(kRanks)); ++level) {
    // A sum of 13 passes 0, 4, 8 and 12 and stops at 16, leaving level 3, Prowler. A negative sum
    // stops at the first row and keeps the defaults of Rank.
    if (goods_sum < kRanks[level].at_least) break;
    rank.Level = level;
    rank.RankName = kRanks[level].name;
  }
  return rank;
}

Rank RankOf(const PlayerRecord& player) { return RankFor(GoodsSum(player)); }

StolenSlots EmptyStolenSlots() { return StolenSlots{}; }

}  // namespace records
