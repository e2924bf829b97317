#include "daily/contract_task.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <vector>

#include "daily/contracts.h"
#include "daily/task_commit.h"
#include "platform/display_name.h"
#include "records/event_log.h"
#include "records/field_codec.h"
#include "records/number_text.h"
#include "records/player_fields.h"
#include "records/player_in_place.h"
#include "records/player_merge.h"
#include "records/player_record.h"
#include "records/record_pass.h"

namespace daily {
namespace {

constexpr char kDoneMark = '*';

// Why a contract cannot be carried out; empty when it can.
std::string Fault(const Contract& c, int players) {
  auto known = [players](int n) { return n >= 1 && n <= players; };
  if (!known(c.victim)) return "victim " + std::to_string(c.victim) + " is not in the player file";
  if (!known(c.hirer)) return "hirer " + std::to_string(c.hirer) + " is not in the player file";
  if (MercenaryNumber(c.mercenary) == 0) return std::string("there is no mercenary '") + c.mercenary + "'";
  return "";
}

// A mercenary takes what there is, and gives nothing to a victim in debt.
float Theft(float cash, int amount) { return std::clamp(cash, 0.0f, static_cast<float>(amount)); }

float RobDecoded(std::string& raw, int amount) {
  records::PlayerRecord victim = records::DecodePlayer(raw);
  records::PlayerRecord robbed = victim;
  float taken = Theft(victim.Cash, amount);
  robbed.Cash = victim.Cash - taken;
  robbed.FirstName = records::SpaceFree(victim.FirstName);
  robbed.LastName = records::SpaceFree(victim.LastName);
  records::MergeIntoStored(raw, victim, robbed);
  return taken;
}

// The player records the contracts name, read in one pass over the file
// up to the last of them, in place of a read for every victim and hirer.
class NamedRecords {
 public:
  NamedRecords(records::RecordFile& players, std::vector<int> numbers) : numbers_(std::move(numbers)) {
    std::sort(numbers_.begin(), numbers_.end());
    numbers_.erase(std::unique(numbers_.begin(), numbers_.end()), numbers_.end());
    if (numbers_.empty()) return;
    bytes_.reserve(numbers_.size() * static_cast<size_t>(records::kPlayerRecordLength));
    size_t next = 0;
    records::ForEachRecord(players, numbers_.back(), [&](int n, std::string_view raw) {
      if (n == numbers_[next]) {
        bytes_.append(raw);
        ++next;
      }
      return next < numbers_.size();
    });
  }
  std::string_view Record(int n) const {
    auto at = static_cast<size_t>(std::lower_bound(numbers_.begin(), numbers_.end(), n) - numbers_.begin());
    constexpr auto kLength = static_cast<size_t>(records::kPlayerRecordLength);
    return std::string_view(bytes_).substr(at * kLength, kLength);
  }

 private:
  std::vector<int> numbers_;
  std::string bytes_;
};

// The records the contracts change, each changed once however many
// contracts name it, in the order first named.
class Victims {
 public:
  explicit Victims(const NamedRecords& named) : named_(named) {}
  std::string& Record(int n) {
    auto found = index_.find(n);
    if (found != index_.end()) return changes_[found->second].after;
    std::string raw(named_.Record(n));
    index_.emplace(n, changes_.size());
    changes_.push_back({n, raw, raw});
    return changes_.back().after;
  }
  std::vector<RecordChange> Take() { return std::move(changes_); }

 private:
  const NamedRecords& named_;
  std::map<int, size_t> index_;
  std::vector<RecordChange> changes_;
};

void CarryOut(DailyRun& run, const NamedRecords& named, Victims& victims, const Contract& c, const PlanStream& stream,
              std::string& entry) {
  records::SpaceFreeNames hired_by = records::StoredSpaceFreeNames(named.Record(c.hirer));
  int amount = StolenAmount(MercenaryNumber(c.mercenary), run.random);
  std::string& record = victims.Record(c.victim);
  float taken = RobStored(record, amount);
  std::string victim = records::StoredSpaceFreeName(record);
  stream.story(TheftStory(hired_by.first + " " + hired_by.last, static_cast<int>(taken), victim));
  // The hirer goes first, where the log puts whoever did the deed.
  entry.clear();
  records::AddLogEntry(entry,
                       {platform::DisplayName(hired_by.first, hired_by.last), " hired a guild member, who was seen stealing $",
                        records::NumberText(taken), " from ", victim},
                       platform::DateText(run.clock.Today()), platform::TimeText(run.clock.Now()));
  stream.log(entry);
}

// Plans the contracts of the file `name`; the file goes once they are done.
void PlanFile(DailyRun& run, const std::string& name, TaskPlan& plan, const PlanStream& stream) {
  {
    // A door that was appending when the file was taken aside finishes first:
    // appends hold a lock from the file's end.
    platform::DataFile file(run.io, name, platform::OpenMode::kReadWrite);
    platform::RangeLock wait(run.io, file.handle(), 0, 0);
  }
  records::RecordFile contracts(run.io, name, kContractLength, false);
  records::RecordFile players = records::OpenPlayerFile(run.io, false);
  int count = contracts.Count();
  // Every contract was made before the file was taken aside, against a
  // player already in the file, so both are counted and read once.
  int player_count = players.Count();
  std::string all = contracts.ReadRun(1, count);
  std::vector<Contract> sound;
  std::vector<int> named;
  for (int n = 1; n <= count; ++n) {
    Contract c = DecodeContract(all.substr(static_cast<size_t>(n - 1) * kContractLength, kContractLength));
    // Marked done by runs before the journal: carried out already.
    if (c.mercenary == kDoneMark) continue;
    std::string fault = Fault(c, player_count);
    if (!fault.empty()) {
      plan.notes.push_back("Contract " + std::to_string(n) + " skipped: " + fault + ".");
      continue;
    }
    sound.push_back(c);
    named.push_back(c.victim);
    named.push_back(c.hirer);
  }
  NamedRecords records_named(players, std::move(named));
  Victims victims(records_named);
  std::string entry;
  for (const Contract& c : sound) CarryOut(run, records_named, victims, c, stream, entry);
  players.Close();
  contracts.Close();
  plan.players = victims.Take();
  plan.removals.push_back(name);
}

bool Exists(platform::DataIo& io, const std::string& name) {
  platform::DataFile file(io, name, platform::OpenMode::kRead);
  return file.open();
}

}  // namespace

float RobStored(std::string& raw, int amount) {
  namespace f = records::player_field;
  // A record of the wrong length fails as its decoding does.
  if (raw.size() != static_cast<size_t>(records::kPlayerRecordLength)) return RobDecoded(raw, amount);
  float cash = records::GetMoney(raw, f::kCash);
  float taken = Theft(cash, amount);
  float left = cash - taken;
  records::FreeStoredNamesOfSpaces(raw);
  if (std::bit_cast<std::uint32_t>(left) != std::bit_cast<std::uint32_t>(cash)) records::PutMoney(raw, f::kCash, left);
  return taken;
}

void ContractTask(DailyRun& run) {
  TaskState state = run.journal.State(kLeftContractTask);
  bool finished_left = state == TaskState::kPlanned || state == TaskState::kApplied;
  if (finished_left) ApplyTask(run, kLeftContractTask, run.journal.Plan(kLeftContractTask));
  // Taken aside by a run that died before its journal held them.
  if (Exists(run.io, kContractsWorkName)) {
    CommitTask(run, kLeftContractTask, [&](TaskPlan& plan, const PlanStream& stream) {
      plan.notes.push_back(std::string("Carrying out the contracts left in ") + kContractsWorkName + " by an earlier run.");
      PlanFile(run, kContractsWorkName, plan, stream);
    });
    finished_left = true;
  }
  // The contracts a killed run took aside were the day's JUMPLIST: with none
  // hired since, the file is gone as after a whole run, not made anew empty.
  if (finished_left && !Exists(run.io, kContractsName)) {
    CommitTask(run, kContractTask, TaskPlan{});
    return;
  }
  int count;
  {
    records::RecordFile contracts(run.io, kContractsName, kContractLength, false);
    count = contracts.Count();
  }
  if (count == 0) {
    CommitTask(run, kContractTask, TaskPlan{});
    return;
  }
  run.io.Rename(kContractsName, kContractsWorkName);
  CommitTask(run, kContractTask,
             [&](TaskPlan& plan, const PlanStream& stream) { PlanFile(run, kContractsWorkName, plan, stream); });
}

}  // namespace daily
