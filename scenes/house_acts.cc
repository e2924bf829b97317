#include <cmath>

#include "door/output.h"
#include "records/event_log.h"
#include "records/houses.h"
#include "records/name_tables.h"
#include "records/number_text.h"
#include "records/player_merge.h"
#include "scenes/suburbs.h"
#include "scenes/theft.h"
#include "street/capture.h"

namespace scenes {
namespace {

using door::Color;
using street::Next;

constexpr int kGrenadeCosts[] = {0, 5, 16, 32, 50, 100};
constexpr int kAlarmCut = 25;
constexpr float kFurnitureCash = 500;

int Digit(double value) { return static_cast<int>(value); }

// The owner's record as it stands now; the visit reads no record 0.
records::PlayerRecord ReadOwner(street::Game& g, const HouseVisit& visit) {
  records::RecordFile players = records::OpenPlayerFile(g.io, g.NetworkMode);
  return records::ReadPlayer(players, visit.OwnerNumber);
}

// Changes the owner's record as it stands under its lock and returns it as
// stored. The caller saves the thief's own record right after, so that
// both sides of the act land together.
records::PlayerRecord ChangeOwner(street::Game& g, const HouseVisit& visit,
                                  const std::function<void(records::PlayerRecord&)>& change) {
  records::RecordFile players = records::OpenPlayerFile(g.io, g.NetworkMode);
  records::PlayerRecord stored = records::UpdatePlayer(players, visit.OwnerNumber, change);
  players.Close();
  return stored;
}

// Whether a theft from an owner of `owner_level` succeeds.
bool TheftSucceeds(street::Game& g, const HouseVisit& visit, int owner_level) {
  int chance = TheftChance(g.Level, owner_level);
  int draw = g.session.random->WholeUpTo(100);
  if (visit.OwnerAlarm) chance -= kAlarmCut;
  return chance > draw;
}

void Log(street::Game& g, const std::string& line) { records::AppendLogEntry(g.io, *g.session.clock, line); }

// A whole number from 0 to `most` dollars, uniformly; 0 when there is none.
float DrawAmount(street::Game& g, float most) {
  if (most <= 0) return 0;
  return std::floor(static_cast<float>(g.session.random->Fraction()) * (most + 1));
}

void NoFurnitureAnswer(street::Game& g, const HouseVisit& visit) {
  door::SendLine(g.session, Color::kRed, visit.OwnerName + " has no furniture! (Someone probably already stole it)");
}

void AwardFurniture(street::Game& g, const HouseVisit& visit, int kind) {
  door::Session& s = g.session;
  records::PlayerRecord& p = g.Player;
  door::SendText(s, Color::kWhite, "You managed to steal ");
  door::SendText(s, Color::kGreen, visit.OwnerName);
  switch (FurnitureOutcome(p, kind)) {
    case FurnitureDeal::kCashNoHouse:
      door::SendLine(s, Color::kWhite, "'s furniture.");
      door::SendLine(s, Color::kBlue, "Since you have no house, we'll give you $500 for it!");
      p.Cash += kFurnitureCash;
      break;
    case FurnitureDeal::kNewFurniture:
      door::SendLine(s, Color::kWhite, "'s furniture! ");
      door::SendText(s, Color::kBlue, "You now own a ");
      door::SendLine(s, Color::kCyan, records::FurnitureName(kind));
      p.FurnitureType = kind;
      break;
    case FurnitureDeal::kCashBetterOwned:
      door::SendLine(s, Color::kWhite, "'s furniture! ");
      door::SendLine(s, Color::kBlue, "You already have better furniture, so we gave you $500 for it!");
      p.Cash += kFurnitureCash;
      break;
  }
}

}  // namespace

int GrenadeCost(int house_kind) {
  return house_kind >= 1 && house_kind <= 5 ? kGrenadeCosts[house_kind] : 0;
}

FurnitureDeal FurnitureOutcome(const records::PlayerRecord& thief, int kind) {
  if (thief.HouseType == 0) return FurnitureDeal::kCashNoHouse;
  if (thief.FurnitureType < kind) return FurnitureDeal::kNewFurniture;
  return FurnitureDeal::kCashBetterOwned;
}

Next EmptyLotAnswer(street::Game& g) {
  door::SendLine(g.session, Color::kRed, "There's nothing too interesting in an empty lot!");
  return Next::kStreetPrompt;
}

std::optional<Next> StealFurniture(street::Game& g, HouseVisit& visit) {
  // None seen when the house was chosen: no need to look again.
  if (visit.OwnerFurniture == 0) {
    NoFurnitureAnswer(g, visit);
    return std::nullopt;
  }
  records::PlayerRecord owner = ReadOwner(g, visit);
  // Someone may have taken it since the house was chosen.
  if (owner.FurnitureType == 0) {
    visit.OwnerFurniture = 0;
    NoFurnitureAnswer(g, visit);
    return std::nullopt;
  }
  if (!TheftSucceeds(g, visit, records::RankOf(owner).Level)) return street::CapturePlayer(g, DrawCatcher(g.session));
  // The kind taken is the one in the record under its lock: two thieves
  // at once never both get the same sofa.
  int kind = 0;
  ChangeOwner(g, visit, [&](records::PlayerRecord& r) {
    kind = Digit(r.FurnitureType);
    r.FurnitureType = 0;
  });
  visit.OwnerFurniture = 0;
  if (kind == 0) {
    NoFurnitureAnswer(g, visit);
    return std::nullopt;
  }
  AwardFurniture(g, visit, kind);
  street::SavePlayerKeepDate(g);
  Log(g, HideName(g.session, g.Level) + " was seen stealing a " + records::FurnitureName(kind) + " from " +
             visit.OwnerName);
  return std::nullopt;
}

std::optional<Next> StealMoney(street::Game& g, HouseVisit& visit) {
  door::Session& s = g.session;
  records::PlayerRecord owner = ReadOwner(g, visit);
  visit.OwnerCash = owner.Cash;
  records::Rank rank = records::RankOf(owner);
  bool success = TheftSucceeds(g, visit, rank.Level);
  float amount = 0;
  if (success) {
    amount = DrawAmount(g, visit.OwnerCash);
    visit.OwnerCash -= amount;
    g.Player.Cash += amount;
    ChangeOwner(g, visit, [&](records::PlayerRecord& r) { r.Cash -= amount; });
    street::SavePlayerKeepDate(g);
    Log(g, HideName(s, g.Level) + " was spotted stealing approximately $" + records::NumberText(amount) + " from " +
               visit.OwnerName);
  }
  door::SendLine(s, Color::kYellow, "Did you know that you're attempting to steal from a " + rank.RankName + "?");
  if (!success) return street::CapturePlayer(g, DrawCatcher(s));
  door::SendLine(s, Color::kGreen,
                 "Good work! You were able to steal $" + records::NumberText(amount) + " from " + visit.OwnerName + "!");
  return std::nullopt;
}

std::optional<Next> DestroyWithGrenades(street::Game& g, HouseVisit& visit) {
  door::Session& s = g.session;
  int cost = GrenadeCost(visit.HouseKind);
  if (cost == 0) return EmptyLotAnswer(g);  // the owner has no house to destroy
  std::string kind_name = records::HouseName(visit.HouseKind);
  if (g.Player.Grenades < cost) {
    door::SendLine(s, Color::kRed, "You don't have enough grenades to destroy the " + kind_name + ".");
    return std::nullopt;
  }
  records::RecordFile houses = records::OpenHousesFile(g.io, g.NetworkMode);
  // Freed or sold to someone else meanwhile: nothing left here to blow up.
  if (!records::DestroyHouse(houses, visit.HouseNumber, visit.OwnerNumber)) return EmptyLotAnswer(g);
  houses.Close();
  g.Player.Grenades -= cost;
  records::PlayerRecord owner = ChangeOwner(g, visit, [](records::PlayerRecord& r) { r.HouseType = 0; });
  street::SavePlayerKeepDate(g);
  if (!g.CrimeLordName.empty() && g.CrimeLordName == records::SpaceFreeName(owner)) g.CrimeLordName.clear();
  Log(g, HideName(s, g.Level) + " was seen destroying a " + kind_name + " owned by " + visit.OwnerName);
  door::SendText(s, Color::kYellow, "You destroyed ");
  door::SendText(s, Color::kRed, visit.OwnerName);
  door::SendLine(s, Color::kYellow, "'s " + kind_name + "!");
  return Next::kStreetPrompt;
}

}  // namespace scenes
