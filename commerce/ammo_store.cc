#include "commerce/ammo_store.h"

#include <algorithm>

namespace commerce {
namespace {

constexpr AmmoKind kAmmo[] = {
    {'b', &records::PlayerRecord::Bullets, 100, "bullets"},
    {'g', &records::PlayerRecord::Grenades, 5000, "grenades"},
};

}  // namespace

const AmmoKind* AmmoByLetter(std::string_view letter) {
  for (const AmmoKind& kind : kAmmo)
    if (letter.size() == 1 && letter[0] == kind.letter) return &kind;
  return nullptr;
}

double AmmoSold(const records::PlayerRecord& p, const AmmoKind& kind, double asked) {
  return std::min(std::max(records::kAmmunitionCap - p.*kind.stock, 0.0), asked);
}

bool BuyAmmunition(records::PlayerRecord& p, const AmmoKind& kind, double asked) {
  double sold = AmmoSold(p, kind, asked);
  double cost = sold * kind.price;
  if (p.Cash - cost < 0) return false;
  p.Cash -= static_cast<float>(cost);
  p.*kind.stock += sold;
  return true;
}

}  // namespace commerce
