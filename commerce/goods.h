#pragma once

#include <array>
#include <string>

#include "records/player_record.h"
#include "street/game.h"

namespace commerce {

// The four kinds of goods whose levels (0 to 5) make up a player's rank.
enum class Goods { kBusiness, kFurniture, kCar, kHouse };

inline constexpr int kTopLevel = 5;

// One shop's fixed data: what it sells and how it answers.
struct GoodsShop {
  Goods kind;
  double records::PlayerRecord::*level;  // the player's level of this kind
  std::string (*name)(double level);     // the item's name by level
  const char* price_file;
  std::array<float, kTopLevel> prices;  // levels 1 to 5
  const char* choice_prompt;
  const char* no_cash;     // refusal for lack of cash
  const char* no_upgrade;  // refusal of a level not above the one held
  const char* log_ending;  // what follows the item's name in the log
};

const GoodsShop& ShopOf(Goods kind);

// The player's level of `kind`.
double HeldLevel(const records::PlayerRecord& player, Goods kind);
// The name of `kind` at `level` (0 is the name for none).
std::string ItemName(Goods kind, double level);

enum class Purchase { kBought = 0, kNotEnoughCash = -1, kNotAnUpgrade = 2 };

// Whether `player` may buy level `choice` (1 to 5) of `kind`. A level not
// above the one held is refused as such even when the cash is short too.
Purchase CheckPurchase(const records::PlayerRecord& player, Goods kind, int choice);

// The purchase: when CheckPurchase allows it, takes the price from Cash,
// logs "<caller> bought a <item><ending>" and sets the level. Saves nothing.
Purchase BuyGoods(street::Game& g, Goods kind, int choice);

// The furniture store's refusal while the player has no house to deliver
// to; null when the purchase may go on.
const char* DeliveryRefusal(const records::PlayerRecord& player, Goods kind);

// True when a Crime Lord is on record and `choice` (as typed, in range or
// not) with the player's other three levels would make 20 or more.
bool CrimeLordBlocks(const street::Game& g, Goods kind, double choice);

}  // namespace commerce
