#pragma once

#include <string_view>

#include "records/player_record.h"
#include "street/game.h"

namespace commerce {

// What the ammunition store sells, by the letter that picks it.
struct AmmoKind {
  char letter;
  double records::PlayerRecord::*stock;
  float price;         // each
  const char* plural;  // "bullets"
};

// The kind for "b" or "g"; null for any other answer.
const AmmoKind* AmmoByLetter(std::string_view letter);

// How many of `asked` the store sells: as many as bring the stock to
// 32000, the most a record holds, and no more.
double AmmoSold(const records::PlayerRecord& player, const AmmoKind& kind, double asked);

// Sells AmmoSold of `asked` and charges only for those; false, with
// nothing changed, when Cash does not cover them.
bool BuyAmmunition(records::PlayerRecord& player, const AmmoKind& kind, double asked);

}  // namespace commerce
