#include <string>

#include "commerce/pawn_offer.h"
#include "commerce/places.h"
#include "door/input.h"
#include "door/output.h"
#include "records/number_text.h"
#include "street/place_greeting.h"

namespace commerce {
namespace {

using door::Color;

constexpr int kSlotCount = 5;

// Where the pawnbroker stands in the caller's slots.
struct PawnVisit {
  int slot = 0;    // slots looked at so far, 0 to 5
  int haggle = 0;  // looks since the last sale, empty slots included
};

// The next filled slot, or null when none is left.
records::StolenGoods* NextItem(street::Game& g, PawnVisit& visit) {
  while (visit.slot < kSlotCount) {
    records::StolenGoods& goods = g.Stolen[static_cast<size_t>(visit.slot)];
    ++visit.slot;
    ++visit.haggle;
    goods.Item = records::CutAt(goods.Item, "  ");
    if (goods.Filled()) return &goods;
  }
  return nullptr;
}

}  // namespace

street::Next VisitPawnShop(street::Game& g) {
  door::Session& s = g.session;
  street::PlaceGreeting(g, true);
  door::NewScreen(s);
  PawnVisit visit;
  while (records::StolenGoods* goods = NextItem(g, visit)) {
    PawnDeal deal = PawnOffer(goods->Value, visit.haggle, *s.random);
    if (deal.thrown_out) {
      door::SendEmptyLine(s);
      door::SendLine(s, Color::kRed, "Out, out, out of my shop, you crook!");
      return street::Next::kStreetPrompt;
    }
    door::SendText(s, Color::kBlue, "I will buy ");
    door::SendText(s, Color::kWhite, goods->Item);
    door::SendLine(s, Color::kBlue, " for $" + records::NumberText(deal.offer) + ".");
    std::string answer = door::FirstLetter(door::AskWithDefault(s, Color::kYellow, "Do you wish to sell ", "=yes? "));
    door::SendEmptyLine(s);
    if (answer == "n") {
      door::SendLine(s, Color::kRed, deal.remark);
      door::SendEmptyLine(s);
      door::SendLine(s, Color::kCyan, "Ok, ok ...");
      --visit.slot;  // the same item again, one haggle on
      continue;
    }
    door::SendLine(s, Color::kGreen, "Great!  We have a deal then!");
    g.Player.Cash += deal.offer;
    *goods = records::StolenGoods{};
    visit.haggle = 0;
    door::SendEmptyLine(s);
  }
  door::SendEmptyLine(s);
  door::SendLine(s, Color::kCyan, "Nothing left to sell!");
  return street::Next::kStreetPrompt;
}

}  // namespace commerce
