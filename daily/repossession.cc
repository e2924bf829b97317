#include "daily/repossession.h"

#include "records/field_codec.h"
#include "records/house_record.h"
#include "records/houses.h"

namespace daily {
namespace {

namespace field = records::player_field;
using records::PlayerRecord;

constexpr double kLoanSharks = 12;

struct Rule {
  Possession taken;
  std::string_view word;
  bool (*owned)(const PlayerRecord&);
};

const Rule kOrder[] = {
    {Possession::kFurniture, "furniture", [](const PlayerRecord& p) { return p.FurnitureType > 0; }},
    {Possession::kCar, "car", [](const PlayerRecord& p) { return p.CarType > 0; }},
    {Possession::kHouse, "house", [](const PlayerRecord& p) { return p.HouseType > 0; }},
    {Possession::kBusiness, "business", [](const PlayerRecord& p) { return p.BusinessType > 0; }},
    {Possession::kAlarm, "burglar alarm", [](const PlayerRecord& p) { return p.HasAlarm == "Y"; }},
    {Possession::kMoney, "money", [](const PlayerRecord&) { return true; }},
};


// The run writes every record it touches back with space-free names.
void PutSpaceFreeNames(std::string& raw) {
  records::PutText(raw, field::kFirstName, records::kNameWidth,
                   records::SpaceFree(records::GetText(raw, field::kFirstName, records::kNameWidth)));
  records::PutText(raw, field::kLastName, records::kNameWidth,
                   records::SpaceFree(records::GetText(raw, field::kLastName, records::kNameWidth)));
}

// Only the fields a repossession changes are written, into the record as it
// stands in the file, so every other byte stays exactly as stored.
void PutRepossession(std::string& raw, Possession taken) {
  switch (taken) {
    case Possession::kFurniture: records::PutDigit(raw, field::kFurnitureType, 0); break;
    case Possession::kCar: records::PutDigit(raw, field::kCarType, 0); break;
    case Possession::kHouse: records::PutDigit(raw, field::kHouseType, 0); break;
    case Possession::kBusiness: records::PutDigit(raw, field::kBusinessType, 0); break;
    case Possession::kAlarm: records::PutText(raw, field::kHasAlarm, 1, "N"); break;
    case Possession::kMoney: records::PutMoney(raw, field::kCash, 0); break;
  }
  records::PutMoney(raw, field::kLoanOwed, 0);
  records::PutDigit(raw, field::kLoanDaysLeft, 0);
  records::PutWord(raw, field::kLocation, kLoanSharks);
  PutSpaceFreeNames(raw);
}

bool HasOpenLoan(const PlayerRecord& p) { return p.LoanDaysLeft > 0 && p.LoanOwed > 0; }

PlayerRecord WithoutPossession(PlayerRecord p, Possession taken) {
  switch (taken) {
    case Possession::kFurniture: p.FurnitureType = 0; break;
    case Possession::kCar: p.CarType = 0; break;
    case Possession::kHouse: p.HouseType = 0; break;
    case Possession::kBusiness: p.BusinessType = 0; break;
    case Possession::kAlarm: p.HasAlarm.assign(1, 'N'); break;
    case Possession::kMoney: p.Cash = 0; break;
  }
  p.LoanOwed = 0;
  p.LoanDaysLeft = 0;
  p.Location = kLoanSharks;
  return p;
}

// The rest of settling a loan that fell due: PassNight has already taken the
// possession from record `number` and cancelled the debt; a house is freed in
// HOUSES too, and the news tells of it.
void Repossess(DailyRun& run, int number, const LoanNight& night) {
  if (night.taken == Possession::kHouse) {
    records::RecordFile houses = records::OpenHousesFile(run.io, false);
    records::FreeHouse(houses, number);
    houses.Close();
  }
  run.news.AddStory({RepossessionStory(records::SpaceFreeName(night.after), PossessionWord(night.taken))});
}

}  // namespace

Possession PossessionToTake(const PlayerRecord& player) {
  for (const Rule& rule : kOrder)
    if (rule.owned(player)) return rule.taken;
  return Possession::kMoney;
}

std::string_view PossessionWord(Possession taken) {
  for (const Rule& rule : kOrder)
    if (rule.taken == taken) return rule.word;
  return "money";
}

LoanNight PassNight(std::string& raw) {
  LoanNight night;
  night.after = records::DecodePlayer(raw);
  PlayerRecord& player = night.after;
  if (!HasOpenLoan(player)) return night;
  night.counted_down = true;
  player.LoanDaysLeft -= 1;
  if (player.LoanDaysLeft > 0) {
    records::PutDigit(raw, field::kLoanDaysLeft, player.LoanDaysLeft);
    PutSpaceFreeNames(raw);
    return night;
  }
  night.repossessed = true;
  night.taken = PossessionToTake(player);
  PutRepossession(raw, night.taken);
  player = WithoutPossession(player, night.taken);
  return night;
}

void RepossessionTask(DailyRun& run) {
  records::RecordFile players = records::OpenPlayerFile(run.io, false);
  int count = players.Count();
  for (int number = 1; number <= count; ++number) {
    PlayerRecord player = records::DecodePlayer(players.Read(number));
    if (HasOpenLoan(player)) {
      // Decided on the record as it stands at the rewrite, in case a door
      // changed it since it was read.
      LoanNight night;
      players.Update(number, [&night](std::string& raw) { night = PassNight(raw); });
      player = night.after;
      if (night.repossessed) Repossess(run, number, night);
    }
    if (records::GoodsSum(player) >= 20) run.DailyCrimeLord = records::SpaceFreeName(player);
  }
  players.Close();
}

}  // namespace daily
