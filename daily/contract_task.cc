#include "daily/contract_task.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <functional>
#include <cstdint>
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

// One contract to carry out: its amount drawn in contract order, and what
// it took once its victim's contracts before it had taken theirs.
struct Job {
  int victim, hirer, amount;
  float taken = 0;
};

// The names the stories and log entries give, free of spaces, of every
// player the contracts name, packed in one string. Robbing a victim frees
// his stored names of spaces, which leaves these names as they were.
class NamesNamed {
 public:
  // `named`: for each record number, whether a contract names it.
  explicit NamesNamed(const std::vector<bool>& named) {
    for (size_t n = 0; n < named.size(); ++n)
      if (named[n]) numbers_.push_back(static_cast<int>(n));
    places_.resize(numbers_.size());
    // Only the pages the names fill are touched.
    text_.reserve(numbers_.size() * 2 * records::kNameWidth);
  }
  const std::vector<int>& numbers() const { return numbers_; }
  void Keep(int n, const records::SpaceFreeNames& names) {
    places_[Index(n)] = {static_cast<std::uint32_t>(text_.size()), static_cast<std::uint16_t>(names.first.size()),
                         static_cast<std::uint16_t>(names.last.size())};
    text_ += names.first;
    text_ += names.last;
  }
  std::string_view First(int n) const {
    const Place& p = places_[Index(n)];
    return std::string_view(text_).substr(p.at, p.first);
  }
  std::string_view Last(int n) const {
    const Place& p = places_[Index(n)];
    return std::string_view(text_).substr(p.at + p.first, p.last);
  }

 private:
  struct Place {
    std::uint32_t at;
    std::uint16_t first, last;
  };
  size_t Index(int n) const {
    return static_cast<size_t>(std::lower_bound(numbers_.begin(), numbers_.end(), n) - numbers_.begin());
  }

  std::vector<int> numbers_;
  std::vector<Place> places_;
  std::string text_;
};

// Hands the changes a held task planned for the player file to `take`, in
// number order; nullptr when there are none to carry.
using CarriedChanges = std::function<void(const std::function<void(const RecordChange& change)>& take)>;

// Robs each victim of its jobs in contract order, going through the player
// file once in record order: each victim's change goes to `stream` as it
// is made, and the names of every player named are kept. A `carried`
// change is the record as the plan finds it: a victim is robbed of what it
// leaves him, and the change goes on merged with his robbery.
void RobVictims(records::RecordFile& players, std::vector<Job>& jobs, NamesNamed& names, const PlanStream& stream,
                const CarriedChanges& carried) {
  std::vector<std::uint32_t> order(jobs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
  std::stable_sort(order.begin(), order.end(),
                   [&jobs](std::uint32_t a, std::uint32_t b) { return jobs[a].victim < jobs[b].victim; });
  const std::vector<int>& numbers = names.numbers();
  records::RecordCursor file(players, numbers.empty() ? 0 : numbers.back());
  size_t next = 0, job = 0;
  RecordChange change;
  auto visit = [&](int n, std::string_view raw, const RecordChange* carried_change) {
    const bool named = next < numbers.size() && numbers[next] == n;
    if (named) ++next;
    if (job < order.size() && jobs[order[job]].victim == n) {
      change.number = n;
      change.before.assign(carried_change != nullptr ? std::string_view(carried_change->before) : raw);
      change.after.assign(raw);
      for (; job < order.size() && jobs[order[job]].victim == n; ++job) {
        Job& j = jobs[order[job]];
        j.taken = RobStored(change.after, j.amount);
      }
      stream.player(change);
    } else if (carried_change != nullptr) {
      stream.player(*carried_change);
    }
    if (named) names.Keep(n, records::StoredSpaceFreeNames(raw));
  };
  auto named_below = [&](long long limit) {
    while (next < numbers.size() && numbers[next] < limit) visit(numbers[next], file.At(numbers[next]), nullptr);
  };
  if (carried) {
    carried([&](const RecordChange& c) {
      named_below(c.number);
      visit(c.number, c.after, &c);
    });
  }
  named_below(static_cast<long long>(INT_MAX) + 1);
}

// Plans the contracts of the file `name`; the file goes once they are done.
// `carried`: the held task whose players' changes the plan carries (0 for
// none).
void PlanFile(DailyRun& run, const std::string& name, TaskPlan& plan, const PlanStream& stream, int carried = 0) {
  {
    // A door that was appending when the file was taken aside finishes first:
    // appends hold a lock from the file's end.
    platform::DataFile file(run.io, name, platform::OpenMode::kReadWrite);
    platform::RangeLock wait(run.io, file.handle(), 0, 0);
  }
  records::RecordFile contracts(run.io, name, kContractLength, false);
  records::RecordFile players = records::OpenPlayerFile(run.io, false);
  // Every contract was made before the file was taken aside, against a
  // player already in the file, so both are counted once.
  int player_count = players.Count();
  const int count = contracts.Count();
  // Only the pages the jobs fill are touched: no copy as they grow.
  std::vector<Job> jobs;
  jobs.reserve(static_cast<size_t>(count));
  std::vector<bool> named(static_cast<size_t>(player_count) + 1);
  records::ForEachRecord(contracts, count, [&](int n, std::string_view raw) {
    Contract c = DecodeContract(raw);
    // Marked done by runs before the journal: carried out already.
    if (c.mercenary == kDoneMark) return true;
    std::string fault = Fault(c, player_count);
    if (!fault.empty()) {
      plan.notes.push_back("Contract " + std::to_string(n) + " skipped: " + fault + ".");
      return true;
    }
    jobs.push_back({c.victim, c.hirer, StolenAmount(MercenaryNumber(c.mercenary), run.random)});
    named[static_cast<size_t>(c.victim)] = true;
    named[static_cast<size_t>(c.hirer)] = true;
    return true;
  });
  contracts.Close();
  NamesNamed names(named);
  CarriedChanges changes;
  if (carried != 0 && run.journal.StreamedPlayers(carried).first != 0) {
    plan.carries_players_of = carried;
    changes = [&run, carried](const std::function<void(const RecordChange& change)>& take) {
      run.journal.ReadStreamedPlayers(carried, take);
    };
  }
  RobVictims(players, jobs, names, stream, changes);
  players.Close();
  std::string entry, hirer;
  for (const Job& j : jobs) {
    std::string_view first = names.First(j.hirer), last = names.Last(j.hirer);
    std::string victim = platform::DisplayName(names.First(j.victim), names.Last(j.victim));
    hirer.assign(first).append(" ").append(last);
    stream.story(TheftStory(hirer, static_cast<int>(j.taken), victim));
    // The hirer goes first, where the log puts whoever did the deed.
    entry.clear();
    records::AddLogEntry(entry,
                         {platform::DisplayName(first, last),
                          " hired a guild member, who was seen stealing $", records::NumberText(j.taken), " from ", victim},
                         platform::DateText(run.clock.Today()), platform::TimeText(run.clock.Now()));
    stream.log(entry);
  }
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
  // The loans' changes, held, go with the thefts: the player file is
  // rewritten once for both.
  CommitWithHeld(run, kContractTask, [&](TaskPlan& plan, const PlanStream& stream) {
    PlanFile(run, kContractsWorkName, plan, stream, run.held_task);
  });
}

}  // namespace daily
