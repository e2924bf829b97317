/*
 * Runs the visits to the four shops, from greeting to rank report. Three lead straight to
 * ShopVisit, and the business one passes through a menu first. ShopVisit shows the prices, reads a
 * choice and turns it away in a fixed order: Crime Lord, delivery, then range. Only a level of 1
 * to 5 reaches Buy, which checks the caller's record, asks for a name if it is a house, and checks
 * again as it pays.
 */
#include <cmath>
#include <string>

#include "commerce/business_owners.h"
#include "commerce/goods.h"
#include "commerce/pieces.h"
#include "commerce/places.h"
#include "door/input.h"
#include "door/output.h"
#include "door/text_file.h"
#include "records/houses.h"
#include "records/number_text.h"
#include "street/standings.h"
#include "street/place_greeting.h"

namespace commerce {
namespace {

using door::Color;
using street::Next;

std::string AskHouseName(door::Session& s) {
  door::SendEmptyLine(s);
  door::SendLine(s, Color::kYellow, "                         Please type in a name for it");
  door::SendLine(s, Color::kRed, "                       (------------------------------)");
  std::string name = door::Ask(s, Color::kGreen, "                      ? ");
  door::SendEmptyLine(s);
  return name;
}

// The typed choice as a whole number, in range or not.
double AskChoice(door::Session& s, Goods kind) {
  SendPieces(s, {{Color::kWhite, ShopOf(kind).choice_prompt},
                 {Color::kYellow, "1"},
                 {Color::kWhite, "-"},
                 {Color::kYellow, "5"}});
  std::string typed = door::AskWithDefault(s, Color::kWhite, "] ", "=none? ");
  // Stays a double and unchecked, because the Crime Lord test counts even a 99. An answer of "2.9"
  // ends up as 2.
  return records::LeadingNumber(records::WholeNumberAnswer(typed));
}

// The house is named before anything is paid, logged or stored, so that a
// caller who leaves at the question has bought nothing.
Next Buy(street::Game& g, Goods kind, int choice) {
  door::Session& s = g.session;
  Purchase status = Purchase::kBought;
  street::WithCurrentRecord(g, [&](records::PlayerRecord& p) {
    // Only a question: nothing is changed here, and a caller who is refused is not asked to name a
    // house.
    status = CheckPurchase(p, kind, choice);
    return true;
  });
  if (status == Purchase::kNotEnoughCash) door::SendLine(s, Color::kRed, ShopOf(kind).no_cash);
  if (status == Purchase::kNotAnUpgrade) door::SendLine(s, Color::kRed, ShopOf(kind).no_upgrade);
  if (status != Purchase::kBought) return Next::kStreetPrompt;
  std::string house_name = kind == Goods::kHouse ? AskHouseName(s) : "";
  // Paid from the cash as it stands once the name is typed, and written at once.
  street::WithCurrentRecord(g, [&](records::PlayerRecord& p) {
    // BuyGoods works on g.Player, so the record is copied in first and the result copied back. On
    // a refusal BuyGoods has changed nothing, and the same values go back.
    g.Player = p;
    status = BuyGoods(g, kind, choice);
    p = g.Player;
    return true;
  });
  // The second verdict can differ from the first, for instance when the cash fell below the price
  // while the name was being typed.
  if (status == Purchase::kNotEnoughCash) door::SendLine(s, Color::kRed, ShopOf(kind).no_cash);
  if (status == Purchase::kNotAnUpgrade) door::SendLine(s, Color::kRed, ShopOf(kind).no_upgrade);
  if (status != Purchase::kBought) return Next::kStreetPrompt;
  door::SendLine(s, Color::kGreen, "Congratulations! You now own a " + ItemName(kind, choice) + "!");
  if (kind == Goods::kHouse) {
    records::RecordFile houses = records::OpenHousesFile(g.io, g.NetworkMode);
    records::RegisterHouse(houses, house_name, g.PlayerNo);
    houses.Close();
  }
  return street::RankReport(g);
}

// The price list, the choice and the purchase, from a clear screen.
Next ShopVisit(street::Game& g, Goods kind) {
  door::Session& s = g.session;
  door::NewScreen(s);
  door::SendRule(s);
  door::ShowFile(s, ShopOf(kind).price_file, false);
  door::SendRule(s);
  door::SendEmptyLine(s);
  double choice = AskChoice(s, kind);
  // Comes before the range test, so a 99 can meet the Crime Lord refusal instead of a silent
  // return.
  if (CrimeLordBlocks(g, kind, choice)) return street::CrimeLordRefusal(g);
  if (const char* refusal = DeliveryRefusal(g.Player, kind)) {
    door::SendLine(s, Color::kRed, refusal);
    return Next::kStreetPrompt;
  }
  // Buy indexes the prices by this number, so 5 passes as below 6, while 0 and 6 leave.
  if (!(choice > 0 && choice < kTopLevel + 1)) return Next::kStreetPrompt;
  return Buy(g, kind, static_cast<int>(choice));
}

Next Store(street::Game& g, Goods kind) {
  street::PlaceGreeting(g, true);
  return ShopVisit(g, kind);
}

}  // namespace

Next VisitBusinesses(street::Game& g) {
  door::Session& s = g.session;
  street::PlaceGreeting(g, true);
  door::NewScreen(s);
  for (;;) {
    SendPieces(s, {{Color::kRed, "S)"},
                   {Color::kWhite, "ee who owns the businesses, or "},
                   {Color::kGreen, "P)"}});
    std::string letter = door::FirstLetter(door::AskWithDefault(s, Color::kWhite, "urchase one ", "=leave? "));
    if (letter == "p") return ShopVisit(g, Goods::kBusiness);
    if (letter != "s") return Next::kStreetPrompt;
    // A list broken off at a More prompt leaves for kStreetTop; after a full one the menu comes
    // round again.
    if (!ListBusinessOwners(g)) return Next::kStreetTop;
  }
}

Next VisitFurnitureStore(street::Game& g) { return Store(g, Goods::kFurniture); }
Next VisitCarDealer(street::Game& g) { return Store(g, Goods::kCar); }
Next VisitRealtors(street::Game& g) { return Store(g, Goods::kHouse); }

}  // namespace commerce
