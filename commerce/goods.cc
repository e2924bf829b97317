/*
 * Sells four kinds of goods from one constant table that pairs each kind with its field in the
 * player's record, its prices and its wording. CheckPurchase gives a verdict without changing
 * anything; BuyGoods asks it first, then takes the cash, logs the sale and raises the level in
 * g.Player. BuyGoods makes neither the delivery test nor the Crime Lord test, so a caller has to
 * put those questions before it.
 */
#include "commerce/goods.h"

#include "records/event_log.h"
#include "records/name_tables.h"

namespace commerce {
namespace {

// Four kinds at level 5 each: 4 * 5 = 20.
constexpr double kCrimeLordSum = 20;

// ShopOf finds a row by the enumerator's value, so the rows must stand in the order of Goods.
constexpr GoodsShop kShops[] = {
    {Goods::kBusiness, &records::PlayerRecord::BusinessType, records::BusinessName, "BUSPRICE",
     {60000, 120000, 240000, 480000, 960000}, "Purchase which business [",
     "What kinda businessman are you, bub? You haven't got the bucks!",
     "Why would you like to buy a company that you're already better than?", " business."},
    {Goods::kFurniture, &records::PlayerRecord::FurnitureType, records::FurnitureName, "FURPRICE",
     {300, 750, 1500, 3250, 10000}, "Purchase which piece [",
     "Whatcha tryin' to pull, man? You haven't got the dough!",
     "Why would you buy furniture that's worse than what you already have?", "."},
    {Goods::kCar, &records::PlayerRecord::CarType, records::CarName, "CARPRICE",
     {4950, 9500, 18500, 50000, 165000}, "Purchase which car [",
     "Sorry, my friend, you pay in full, in cash, up front!",
     "Why would you buy a car that's worse than what you already have?", " car."},
    {Goods::kHouse, &records::PlayerRecord::HouseType, records::HouseName, "HOUPRICE",
     {25000, 80000, 160000, 250000, 500000}, "Purchase which house [",
     "Pay it ALL right away, bud. It saves us the trouble of foreclosing!",
     "Why would you want THAT house when you have a better one?", "."},
};

}  // namespace

const GoodsShop& ShopOf(Goods kind) { return kShops[static_cast<int>(kind)]; }

double HeldLevel(const records::PlayerRecord& player, Goods kind) { return player.*ShopOf(kind).level; }

std::string ItemName(Goods kind, double level) { return ShopOf(kind).name(level); }

Purchase CheckPurchase(const records::PlayerRecord& player, Goods kind, int choice) {
  if (HeldLevel(player, kind) >= choice) return Purchase::kNotAnUpgrade;
  // Level 1 sits at index 0, so the choice must be 1 to 5. Exact cash is enough: car 4 at 50000
  // with 50000 in hand leaves 0, which is not below 0.
  if (player.Cash - ShopOf(kind).prices[static_cast<size_t>(choice - 1)] < 0) return Purchase::kNotEnoughCash;
  return Purchase::kBought;
}

Purchase BuyGoods(street::Game& g, Goods kind, int choice) {
  Purchase status = CheckPurchase(g.Player, kind, choice);
  if (status != Purchase::kBought) return status;
  const GoodsShop& shop = ShopOf(kind);
  g.Player.Cash -= shop.prices[static_cast<size_t>(choice - 1)];
  records::AppendLogEntry(g.io, *g.session.clock,
                          g.session.CallerName + " bought a " + ItemName(kind, choice) + shop.log_ending);
  g.Player.*shop.level = choice;
  return status;
}

const char* DeliveryRefusal(const records::PlayerRecord& player, Goods kind) {
  if (kind != Goods::kFurniture || player.HouseType != 0) return nullptr;
  return "YO! There's no place to deliver the goods, get a place to crash, first!";
}

bool CrimeLordBlocks(const street::Game& g, Goods kind, double choice) {
  if (g.CrimeLordName.empty()) return false;
  // The level held drops out because the choice would replace it. With 5, 5, 5 and furniture 4,
  // choosing furniture 5 gives 19 - 4 + 5 = 20, which blocks.
  double others = records::GoodsSum(g.Player) - HeldLevel(g.Player, kind);
  return choice + others >= kCrimeLordSum;
}

}  // namespace commerce
