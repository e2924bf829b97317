#include "daily/repossession.h"

#include <optional>

#include "records/house_record.h"
#include "records/house_index.h"
#include "records/houses.h"
#include "records/name_tables.h"
#include "records/player_merge.h"
#include "records/record_pass.h"

namespace daily {
namespace {

using records::PlayerRecord;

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
void FreeNamesOfSpaces(PlayerRecord& p) {
  p.FirstName = records::SpaceFree(p.FirstName);
  p.LastName = records::SpaceFree(p.LastName);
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
  p.Location = records::kLoanSharks;
  return p;
}

// HOUSES, opened and indexed by owner at the first house the run takes, so
// that a run with many house repossessions reads the file once.
class HouseFreer {
 public:
  explicit HouseFreer(platform::DataIo& io) : io_(io) {}
  void Free(int player_no) {
    if (!houses_) {
      houses_.emplace(io_, records::kHousesFileName, records::kHouseRecordLength, false);
      index_.emplace(*houses_);
    }
    index_->FreeHouse(*houses_, player_no);
  }
  void Close() {
    if (houses_) houses_->Close();
  }

 private:
  platform::DataIo& io_;
  std::optional<records::RecordFile> houses_;
  std::optional<records::HouseIndex> index_;
};

// The rest of settling a loan that fell due: PassNight has already taken the
// possession from record `number` and cancelled the debt; a house is freed in
// HOUSES too, and the news tells of it.
void Repossess(DailyRun& run, HouseFreer& houses, int number, const LoanNight& night) {
  if (night.taken == Possession::kHouse) houses.Free(number);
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

LoanNight PassNight(PlayerRecord& player) {
  LoanNight night;
  if (HasOpenLoan(player)) {
    night.counted_down = true;
    FreeNamesOfSpaces(player);
    player.LoanDaysLeft -= 1;
    if (player.LoanDaysLeft <= 0) {
      night.repossessed = true;
      night.taken = PossessionToTake(player);
      player = WithoutPossession(player, night.taken);
    }
  }
  night.after = player;
  return night;
}

LoanNight PassNight(std::string& raw) {
  records::PlayerRecord stored = records::DecodePlayer(raw);
  records::PlayerRecord changed = stored;
  LoanNight night = PassNight(changed);
  raw = records::MergePlayerBytes(records::EncodePlayer(stored), records::EncodePlayer(changed), raw);
  return night;
}

void RepossessionTask(DailyRun& run) {
  records::RecordFile players = records::OpenPlayerFile(run.io, false);
  HouseFreer houses(run.io);
  // Read in large pieces; a record with an open loan is then changed alone,
  // as it stands under its lock.
  records::ForEachRecord(players, players.Count(), [&](int number, std::string_view raw) {
    PlayerRecord player = records::DecodePlayer(raw);
    if (HasOpenLoan(player)) {
      // Decided on the record as it stands at the rewrite, in case a door
      // changed it since it was read.
      LoanNight night;
      player = records::UpdatePlayer(players, number, [&night](PlayerRecord& p) { night = PassNight(p); });
      if (night.repossessed) Repossess(run, houses, number, night);
    }
    if (records::GoodsSum(player) >= 20) run.DailyCrimeLord = records::SpaceFreeName(player);
    return true;
  });
  houses.Close();
  players.Close();
}

}  // namespace daily
