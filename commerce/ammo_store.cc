/*
 * Sells bullets and grenades from one table. VisitAmmoStore turns a letter into an AmmoKind, reads
 * a count and runs BuyAmmunition on the player's record; BuyAmmunition has AmmoSold cut the count
 * to the free room before pricing it. The kind's member pointer says which stock to read and
 * raise, so both kinds share the same code.
 */
#include "commerce/ammo_store.h"

#include <algorithm>

#include "commerce/pieces.h"
#include "commerce/places.h"
#include "door/input.h"
#include "records/number_text.h"
#include "street/place_greeting.h"

namespace commerce {
namespace {

constexpr AmmoKind kAmmo[] = {
    {'b', &records::PlayerRecord::Bullets, 100, "bullets"},
    {'g', &records::PlayerRecord::Grenades, 5000, "grenades"},
};

}  // namespace

const AmmoKind* AmmoByLetter(std::string_view letter) {
  // The returned pointer leads into the constant table, so it stays valid for the whole program.
  for (const AmmoKind& kind : kAmmo)
    if (letter.size() == 1 && letter[0] == kind.letter) return &kind;
  return nullptr;
}

double AmmoSold(const records::PlayerRecord& p, const AmmoKind& kind, double asked) {
  // 31990 held and 50 asked gives 10. The inner max keeps a stock above the cap from giving a
  // negative sale.
  return std::min(std::max(records::kAmmunitionCap - p.*kind.stock, 0.0), asked);
}

bool BuyAmmunition(records::PlayerRecord& p, const AmmoKind& kind, double asked) {
  double sold = AmmoSold(p, kind, asked);
  double cost = sold * kind.price;
  // A sale of 0 costs nothing but still fails when Cash is already below 0.
  if (p.Cash - cost < 0) return false;
  p.Cash -= static_cast<float>(cost);
  p.*kind.stock += sold;
  return true;
}

street::Next VisitAmmoStore(street::Game& g) {
  door::Session& s = g.session;
  street::PlaceGreeting(g, true);
  door::NewScreen(s);
  street::BringInRecord(g);
  door::SendText(s, door::Color::kYellow, "You currently have $");
  door::SendLine(s, door::Color::kMagenta, records::NumberText(g.Player.Cash));
  SendPieces(s, {{door::Color::kWhite, "Buy "},
                 {door::Color::kCyan, "B)"},
                 {door::Color::kWhite, "ullets, or "},
                 {door::Color::kGreen, "G)"}});
  std::string letter = door::FirstLetter(door::AskWithDefault(s, door::Color::kWhite, "renades ", "=none? "));
  const AmmoKind* kind = AmmoByLetter(letter);
  if (kind == nullptr) return street::Next::kStreetPrompt;
  std::string count = door::AskWithDefault(s, door::Color::kBlue, "How many would you like ", "=none? ");
  double asked = records::LeadingNumber(records::WholeNumberAnswer(count));
  // The negated test also turns away a NaN, which `asked <= 0` would let through.
  if (!(asked > 0)) return street::Next::kStreetPrompt;
  if (street::WithCurrentRecord(g, [&](records::PlayerRecord& p) { return BuyAmmunition(p, *kind, asked); }))
    door::SendLine(s, door::Color::kRed,
                   "You now have" + records::NumberText(g.Player.*kind->stock) + " " + kind->plural + "!");
  else
    door::SendLine(s, door::Color::kRed, "You don't have enough money to buy that many!");
  return street::Next::kStreetPrompt;
}

}  // namespace commerce
