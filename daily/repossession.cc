/*
 * Counts down each open loan by one night and, when a loan runs out, takes one possession in its
 * place. The night exists twice, on a decoded record and on the raw bytes; both consult one table
 * for what to take and must leave the same record. Planning walks the player file once, in file
 * order, works on the raw bytes, and streams changes, stories and log entries as it goes. Houses
 * are only noted during that walk and looked up again after it, so the house changes come last.
 * The two task functions share this planning and differ only in who receives it.
 */
#include "daily/repossession.h"

#include <optional>
#include <vector>

#include "daily/entry_stamp.h"
#include "daily/task_commit.h"
#include "records/event_log.h"
#include "records/field_codec.h"
#include "records/house_record.h"
#include "records/houses.h"
#include "records/name_tables.h"
#include "records/player_fields.h"
#include "records/player_in_place.h"
#include "records/player_merge.h"
#include "records/record_pass.h"

namespace daily {
namespace {

using records::PlayerRecord;

// One step of the repossession order. `owned` asks a decoded record and `stored` asks the raw
// bytes the same question; if the two disagreed, the two forms of PassNight would take different
// things from the same player.
struct Rule {
  Possession taken;
  std::string_view word;
  bool (*owned)(const PlayerRecord&);
  bool (*stored)(std::string_view raw);
};

namespace f = records::player_field;

bool StoredDigit(std::string_view raw, size_t offset) { return records::GetDigit(raw, offset) > 0; }

// Both searches stop at the first row that fits, so the order of the rows is the rule itself: a
// player with car 4, house 2 and business 5 loses the car. The money row fits everybody and must
// stay last, or the rows after it would never be reached.
const Rule kOrder[] = {
    {Possession::kFurniture, "furniture", [](const PlayerRecord& p) { return p.FurnitureType > 0; },
     [](std::string_view raw) { return StoredDigit(raw, f::kFurnitureType); }},
    {Possession::kCar, "car", [](const PlayerRecord& p) { return p.CarType > 0; },
     [](std::string_view raw) { return StoredDigit(raw, f::kCarType); }},
    {Possession::kHouse, "house", [](const PlayerRecord& p) { return p.HouseType > 0; },
     [](std::string_view raw) { return StoredDigit(raw, f::kHouseType); }},
    {Possession::kBusiness, "business", [](const PlayerRecord& p) { return p.BusinessType > 0; },
     [](std::string_view raw) { return StoredDigit(raw, f::kBusinessType); }},
    {Possession::kAlarm, "burglar alarm", [](const PlayerRecord& p) { return p.HasAlarm == "Y"; },
     [](std::string_view raw) { return raw[f::kHasAlarm] == 'Y'; }},
    {Possession::kMoney, "money", [](const PlayerRecord&) { return true; }, [](std::string_view) { return true; }},
};

// The run writes every record it touches back with space-free names.
void FreeNamesOfSpaces(PlayerRecord& p) {
  p.FirstName = records::SpaceFree(p.FirstName);
  p.LastName = records::SpaceFree(p.LastName);
}

// Both halves are needed: 3 days with nothing owed is no loan, and neither is a debt with 0 days
// left. It also keeps the countdown from going below 0.
bool HasOpenLoan(const PlayerRecord& p) { return p.LoanDaysLeft > 0 && p.LoanOwed > 0; }

// Works on its own copy, so the caller has to assign the result back. Whatever is taken, the whole
// debt goes with it; money means all the cash, even when that is 0.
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

}  // namespace

Possession PossessionToTake(const PlayerRecord& player) {
  for (const Rule& rule : kOrder)
    if (rule.owned(player)) return rule.taken;
  // The money row fits every player, so the loop has returned before this.
  return Possession::kMoney;
}

std::string_view PossessionWord(Possession taken) {
  for (const Rule& rule : kOrder)
    if (rule.taken == taken) return rule.word;
  return "money";
}

// With 2 days left the loan drops to 1 and nothing else happens; with 1 it drops to 0 and is
// settled the same night. `taken` means something only when `repossessed` is set, since it starts
// out as kMoney.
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
  return night;
}

namespace {

// `stored` is kept unchanged beside `changed` because the merge needs both to tell which fields
// the night altered.
LoanNight PassNightDecoded(std::string& raw) {
  records::PlayerRecord stored = records::DecodePlayer(raw);
  records::PlayerRecord changed = stored;
  LoanNight night = PassNight(changed);
  records::MergeIntoStored(raw, stored, changed);
  return night;
}

// HasOpenLoan for the raw bytes. It reads at fixed offsets, so the length has to be checked first.
bool StoredOpenLoan(std::string_view raw) {
  return records::GetDigit(raw, f::kLoanDaysLeft) > 0 && records::GetMoney(raw, f::kLoanOwed) > 0;
}

}  // namespace

LoanNight PassNight(std::string& raw) {
  LoanNight night;
  // A record of the wrong length fails as its decoding does.
  if (raw.size() != static_cast<size_t>(records::kPlayerRecordLength)) return PassNightDecoded(raw);
  if (!StoredOpenLoan(raw)) return night;
  night.counted_down = true;
  // Names are freed on every night an open loan is counted down, not just on the last one, as in
  // the decoded form.
  records::FreeStoredNamesOfSpaces(raw);
  double days = records::GetDigit(raw, f::kLoanDaysLeft) - 1;
  records::PutDigit(raw, f::kLoanDaysLeft, days);
  // The new count is already written, so a loan that goes on is finished here.
  if (days > 0) return night;
  night.repossessed = true;
  for (const Rule& rule : kOrder) {
    if (!rule.stored(raw)) continue;
    night.taken = rule.taken;
    break;
  }
  switch (night.taken) {
    case Possession::kFurniture: records::PutDigit(raw, f::kFurnitureType, 0); break;
    case Possession::kCar: records::PutDigit(raw, f::kCarType, 0); break;
    case Possession::kHouse: records::PutDigit(raw, f::kHouseType, 0); break;
    case Possession::kBusiness: records::PutDigit(raw, f::kBusinessType, 0); break;
    case Possession::kAlarm: raw[f::kHasAlarm] = 'N'; break;
    case Possession::kMoney: records::PutMoney(raw, f::kCash, 0); break;
  }
  // The days need no write here, unlike in WithoutPossession: the countdown above has already
  // stored the 0.
  records::PutMoney(raw, f::kLoanOwed, 0);
  records::PutWord(raw, f::kLocation, records::kLoanSharks);
  return night;
}

namespace {

// The first house record each player owns, read once: by player number,
// 0 where the player owns none.
std::vector<int> FirstHouses(platform::DataIo& io, int players) {
  // One slot more than there are players, so that a player's number is its own index and slot 0
  // stays unused.
  records::RecordFile houses = records::OpenHousesFile(io, false);
  std::vector<int> first(static_cast<size_t>(players) + 1, 0);
  records::ForEachRecord(houses, houses.Count(), [&](int n, std::string_view raw) {
    auto owner = static_cast<int>(records::GetWord(raw, records::house_field::kOwner));
    // Owners outside the player file are passed over, and a filled slot is kept, so the earliest
    // house wins: owners 3, 7, 7 put the first record in slot 3 and the second in slot 7.
    if (owner >= 1 && owner <= players && first[static_cast<size_t>(owner)] == 0) first[static_cast<size_t>(owner)] = n;
    return true;
  });
  houses.Close();
  return first;
}

// The owner is kept with the house so that HousesToFree can check that it is still his.
struct HouseTaken {
  int house, owner;
};

// The houses to free, as they are stored now; one sold meanwhile to
// somebody else is left alone.
std::vector<RecordChange> HousesToFree(platform::DataIo& io, const std::vector<HouseTaken>& taken) {
  std::vector<RecordChange> changes;
  if (taken.empty()) return changes;
  records::RecordFile houses = records::OpenHousesFile(io, false);
  for (const HouseTaken& t : taken) {
    std::string before = houses.Read(t.house);
    if (records::GetWord(before, records::house_field::kOwner) == t.owner)
      changes.push_back({t.house, std::move(before), records::EncodeHouse(records::FreeLot())});
  }
  houses.Close();
  return changes;
}

}  // namespace

void PlanRepossession(DailyRun& run, TaskPlan& plan, const PlanStream& stream) {
  // Set before any record is read, so it holds even when nobody qualifies.
  plan.has_crime_lord = true;
  records::RecordFile players = records::OpenPlayerFile(run.io, false);
  int player_count = players.Count();
  // Filled at the first house repossession; a night without one does not read the houses at all.
  std::optional<std::vector<int>> first_house;
  std::vector<HouseTaken> houses_taken;
  // One buffer serves all records. What `stream.player` is handed is overwritten at the next open
  // loan.
  RecordChange change;
  std::string entry;
  EntryStamp stamp(run.clock);
  // Read in large pieces; the changes go through the merge when applied.
  // Only a record with an open loan is decoded; of the others the run
  // needs only the goods, and the names of one with enough of them.
  records::ForEachRecord(players, player_count, [&](int number, std::string_view stored) {
    namespace f = records::player_field;
    if (records::GetDigit(stored, f::kLoanDaysLeft) > 0 && records::GetMoney(stored, f::kLoanOwed) > 0) {
      change.number = number;
      records::CopyRecord(change.before, stored);
      records::CopyRecord(change.after, stored);
      std::string& after = change.after;
      LoanNight night = PassNight(after);
      if (night.repossessed) {
        if (night.taken == Possession::kHouse) {
          if (!first_house) first_house = FirstHouses(run.io, player_count);
          // A reference, so that setting it to 0 marks the house as used. It is 0 from the start
          // when the player's record shows a house but no house record names him; then only his
          // own record changes.
          if (int& owned = (*first_house)[static_cast<size_t>(number)]) {
            houses_taken.push_back({owned, number});
            owned = 0;
          }
        }
        std::string name = records::StoredSpaceFreeName(after);
        stream.story(RepossessionStory(name, PossessionWord(night.taken)));
        // The buffer is added to, so without this the entries of earlier players would go to the
        // log again.
        entry.clear();
        stamp.Read();
        records::AddLogEntry(entry,
                             {"The Boss' boys were seen re-possessing ", name, "'s ", PossessionWord(night.taken)},
                             stamp.date(), stamp.time());
        stream.log(entry);
      }
      // Outside the repossession branch, because a plain countdown changes the record too.
      stream.player(change);
      // From here on the record is looked at as the night leaves it, so goods just lost no longer
      // count for Crime Lord. The view stays valid because `change` outlives this call.
      stored = after;
    }
    // Each qualifying player replaces the one before, so the last in file order is named.
    if (records::StoredGoodsWhole(stored) >= 20) plan.crime_lord = records::StoredSpaceFreeName(stored);
    return true;
  });
  players.Close();
  // Has to follow the walk, which collects `houses_taken`.
  plan.houses = HousesToFree(run.io, houses_taken);
}

void RepossessionTask(DailyRun& run) {
  CommitTask(run, kRepossessionTask,
             [&](TaskPlan& plan, const PlanStream& stream) { PlanRepossession(run, plan, stream); });
}

void HoldRepossessionTask(DailyRun& run) {
  PlanAndHold(run, kRepossessionTask,
              [&](TaskPlan& plan, const PlanStream& stream) { PlanRepossession(run, plan, stream); });
}

}  // namespace daily
