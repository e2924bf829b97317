#include "daily/contract_task.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "daily/contracts.h"
#include "daily/entry_stamp.h"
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

// One contract to carry out, its amount drawn in contract order.
struct Job {
  int victim, hirer, amount;
};

// Up to this many contracts are carried out at a time, the names they give
// read for them in one pass over the player file: what is held while they
// are made does not grow with the contracts.
constexpr size_t kJobsAtATime = 2048;

// A set of players: a bit each, and how many come before each 64, so that
// each has a place of its own, in number order (the victims' purses, the
// names of those named).
class PlayerBits {
 public:
  explicit PlayerBits(int players) : bits_(static_cast<size_t>(players) / 64 + 1) {}
  void Mark(int n) { bits_[Word(n)] |= Bit(n); }
  // Counts them once all are marked.
  void Seal() {
    before_.resize(bits_.size());
    size_t count = 0;
    for (size_t w = 0; w < bits_.size(); ++w) {
      before_[w] = static_cast<std::uint32_t>(count);
      count += static_cast<size_t>(std::popcount(bits_[w]));
    }
    count_ = count;
  }
  size_t count() const { return count_; }
  bool Has(int n) const { return n >= 0 && Word(n) < bits_.size() && (bits_[Word(n)] & Bit(n)) != 0; }
  // The place of player `n`, one of the set: how many of it come before him.
  size_t Rank(int n) const { return before_[Word(n)] + static_cast<size_t>(std::popcount(bits_[Word(n)] & (Bit(n) - 1))); }
  // The lowest numbered from `n` on; kNone when none.
  static constexpr int kNone = std::numeric_limits<int>::max();
  int NextFrom(int n) const {
    if (n < 0) n = 0;
    size_t w = Word(n);
    if (w >= bits_.size()) return kNone;
    std::uint64_t word = bits_[w] & ~(Bit(n) - 1);
    while (word == 0) {
      if (++w == bits_.size()) return kNone;
      word = bits_[w];
    }
    return static_cast<int>(w * 64 + static_cast<size_t>(std::countr_zero(word)));
  }
  // The highest numbered; 0 when none.
  int Last() const {
    for (size_t w = bits_.size(); w-- > 0;)
      if (bits_[w] != 0) return static_cast<int>(w * 64 + 63 - static_cast<size_t>(std::countl_zero(bits_[w])));
    return 0;
  }

 private:
  static size_t Word(int n) { return static_cast<size_t>(n) / 64; }
  static std::uint64_t Bit(int n) { return std::uint64_t{1} << (static_cast<unsigned>(n) % 64); }

  std::vector<std::uint64_t> bits_;
  std::vector<std::uint32_t> before_;
  size_t count_ = 0;
};

// The names the stories and log entries give, free of spaces, of every
// player some jobs name, packed in one string. Robbing a victim frees his
// stored names of spaces, which leaves these names as they were.
class NamesNamed {
 public:
  explicit NamesNamed(const std::vector<Job>& jobs) : named_(Highest(jobs)) {
    numbers_.reserve(2 * jobs.size());
    for (const Job& j : jobs) {
      numbers_.push_back(j.victim);
      numbers_.push_back(j.hirer);
    }
    std::sort(numbers_.begin(), numbers_.end());
    numbers_.erase(std::unique(numbers_.begin(), numbers_.end()), numbers_.end());
    for (int n : numbers_) named_.Mark(n);
    named_.Seal();
    places_.resize(numbers_.size());
    // Only the pages the names fill are touched: no copy as they grow.
    text_.reserve(numbers_.size() * 2 * records::kNameWidth);
  }
  const std::vector<int>& numbers() const { return numbers_; }
  // The names of the next of numbers(), kept in their order.
  void KeepNext(const records::SpaceFreeNames& names) {
    places_[kept_++] = {static_cast<std::uint32_t>(text_.size()), static_cast<std::uint16_t>(names.first.size()),
                        static_cast<std::uint16_t>(names.last.size())};
    text_ += names.first;
    text_ += names.last;
  }
  struct Names {
    std::string_view first, last;
  };
  Names Of(int n) const {
    const Place& p = places_[Index(n)];
    std::string_view text(text_);
    return {text.substr(p.at, p.first), text.substr(p.at + p.first, p.last)};
  }

 private:
  struct Place {
    std::uint32_t at;
    std::uint16_t first, last;
  };
  static int Highest(const std::vector<Job>& jobs) {
    int highest = 0;
    for (const Job& j : jobs) highest = std::max({highest, j.victim, j.hirer});
    return highest;
  }
  size_t Index(int n) const { return named_.Rank(n); }

  std::vector<int> numbers_;
  PlayerBits named_;
  std::vector<Place> places_;
  size_t kept_ = 0;
  std::string text_;
};

// A player's cash as first read, and as the contracts carried out so far
// left it: a victim robbed again is robbed of what the last theft left.
// Money is stored as its bits, so this is what his record would hold.
struct Purse {
  float was = 0, now = 0;
};

// Hands the changes a held task planned for the player file to `take`, in
// number order; nullptr when there are none to carry.
using CarriedChanges = std::function<void(const std::function<void(const RecordChange& change)>& take)>;

// Carries out contracts a few thousand at a time, in contract order: each
// one's theft worked out from its victim's purse, its story and log entry
// made; then each victim's record is handed on as the thefts leave it, in
// record order.
class Robberies {
 public:
  // `carried`: the changes of a held task the plan carries, from whose
  // records as they leave them the thefts start.
  // `victims`: every player the jobs to come rob.
  Robberies(DailyRun& run, records::RecordFile& players, const PlayerBits& victims, const PlanStream& stream,
            CarriedChanges carried)
      : run_(run),
        players_(players),
        victims_(victims),
        stream_(stream),
        carried_(std::move(carried)),
        count_(players.Count()),
        stamp_(run.clock) {
    jobs_.reserve(kJobsAtATime);
  }

  void Add(const Job& job) {
    jobs_.push_back(job);
    if (jobs_.size() == kJobsAtATime) CarryOut();
  }

  // Hands on each victim's record as the thefts leave it, and every change
  // carried, in number order.
  void Finish() {
    CarryOut();
    const int last = victims_.Last();
    namespace f = records::player_field;
    records::RecordCursor file(players_, last);
    RecordChange change;
    auto rob = [&](int n) {
      records::FreeStoredNamesOfSpaces(change.after);
      records::PutMoney(change.after, f::kCash, purses_[victims_.Rank(n)].now);
      change.number = n;
      stream_.player(change);
    };
    int next = 1;
    auto victims_below = [&](int limit) {
      for (next = victims_.NextFrom(next); next < limit && next <= last; next = victims_.NextFrom(next + 1)) {
        // The thefts were worked out from the cash as first read: what a
        // door changed since is merged with them when they are applied.
        records::CopyRecord(change.before, file.At(next));
        records::PutMoney(change.before, f::kCash, purses_[victims_.Rank(next)].was);
        change.after = change.before;
        rob(next);
      }
    };
    if (carried_) {
      carried_([&](const RecordChange& c) {
        victims_below(c.number);
        if (c.number >= next && c.number <= last && victims_.Has(c.number)) {
          change.before = c.before;
          change.after = c.after;
          rob(c.number);
        } else {
          stream_.player(c);
        }
        next = std::max(next, c.number + 1);
      });
    }
    victims_below(last + 1);
  }

 private:
  // The purse of record `n` as the plan finds it.
  void KeepPurse(int n, std::string_view record) {
    if (n < 1 || n > count_ || !victims_.Has(n)) return;
    Purse& purse = purses_[victims_.Rank(n)];
    purse.was = purse.now = records::GetMoney(record, records::player_field::kCash);
  }

  // The first pass reads every victim's purse, for the first jobs and all
  // after, as the changes carried leave it, and the names the jobs give.
  void ReadPurses(NamesNamed& names) {
    purses_.resize(victims_.count());
    const std::vector<int>& numbers = names.numbers();
    records::RecordCursor file(players_, count_);
    size_t named = 0;
    int next = 1;
    auto read = [&](int n) {
      std::string_view raw = file.At(n);
      if (named < numbers.size() && numbers[named] == n) {
        ++named;
        names.KeepNext(records::StoredSpaceFreeNames(raw));
      }
      return raw;
    };
    // Only the records of victims and of players named are read.
    auto wanted_from = [&](int n) {
      return std::min(victims_.NextFrom(n), named < numbers.size() ? std::max(n, numbers[named]) : PlayerBits::kNone);
    };
    auto raw_below = [&](int limit) {
      for (next = wanted_from(next); next < limit && next <= count_; next = wanted_from(next + 1)) KeepPurse(next, read(next));
    };
    if (carried_) {
      carried_([&](const RecordChange& c) {
        raw_below(c.number);
        if (c.number >= next && c.number <= count_) read(c.number);
        KeepPurse(c.number, c.after);
        next = std::max(next, c.number + 1);
      });
    }
    raw_below(count_ + 1);
  }

  void CarryOut() {
    if (jobs_.empty()) return;
    NamesNamed names(jobs_);
    const std::vector<int>& numbers = names.numbers();
    if (purses_.empty()) {
      ReadPurses(names);
    } else {
      records::RecordCursor file(players_, numbers.back());
      for (int n : numbers) names.KeepNext(records::StoredSpaceFreeNames(file.At(n)));
    }
    for (const Job& j : jobs_) {
      Purse& purse = purses_[victims_.Rank(j.victim)];
      const float taken = Theft(purse.now, j.amount);
      purse.now -= taken;
      const NamesNamed::Names hirer = names.Of(j.hirer), robbed = names.Of(j.victim);
      std::string victim = platform::DisplayName(robbed.first, robbed.last);
      hirer_.assign(hirer.first).append(" ").append(hirer.last);
      stream_.story(TheftStory(hirer_, static_cast<int>(taken), victim));
      // The hirer goes first, where the log puts whoever did the deed.
      entry_.clear();
      stamp_.Read();
      records::AddLogEntry(entry_,
                           {platform::DisplayName(hirer.first, hirer.last),
                            " hired a guild member, who was seen stealing $", records::NumberText(taken), " from ", victim},
                           stamp_.date(), stamp_.time());
      stream_.log(entry_);
    }
    jobs_.clear();
  }

  DailyRun& run_;
  records::RecordFile& players_;
  const PlayerBits& victims_;
  const PlanStream& stream_;
  const CarriedChanges carried_;
  const int count_;
  std::vector<Job> jobs_;
  std::vector<Purse> purses_;  // by victim, in number order
  EntryStamp stamp_;
  std::string entry_, hirer_;
};

// Hands each contract of `contracts` to `take` in order, read as many at a
// time as are carried out at a time, not a whole pass's piece: the piece is
// held while their names are read.
void ForEachContract(records::RecordFile& contracts, int count, const std::function<void(int n, const Contract& c)>& take) {
  const auto length = static_cast<size_t>(kContractLength);
  std::string piece;
  for (int first = 1; first <= count; first += static_cast<int>(kJobsAtATime)) {
    const int in_piece = std::min(static_cast<int>(kJobsAtATime), count - first + 1);
    contracts.ReadRunInto(first, in_piece, piece);
    for (int k = 0; k < in_piece; ++k)
      take(first + k, DecodeContract(std::string_view(piece).substr(static_cast<size_t>(k) * length, length)));
  }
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
  CarriedChanges changes;
  if (carried != 0 && run.journal.StreamedPlayers(carried).first != 0) {
    plan.carries_players_of = carried;
    changes = [&run, carried](const std::function<void(const RecordChange& change)>& take) {
      run.journal.ReadStreamedPlayers(carried, take);
    };
  }
  // The victims first, so that only theirs of the players' purses are
  // held; then each contract in order, its amount drawn.
  PlayerBits victims(player_count);
  ForEachContract(contracts, count, [&](int, const Contract& c) {
    if (c.mercenary != kDoneMark && Fault(c, player_count).empty()) victims.Mark(c.victim);
  });
  victims.Seal();
  Robberies robberies(run, players, victims, stream, std::move(changes));
  ForEachContract(contracts, count, [&](int n, const Contract& c) {
    // Marked done by runs before the journal: carried out already.
    if (c.mercenary == kDoneMark) return;
    std::string fault = Fault(c, player_count);
    if (!fault.empty()) {
      plan.notes.push_back("Contract " + std::to_string(n) + " skipped: " + fault + ".");
      return;
    }
    robberies.Add({c.victim, c.hirer, StolenAmount(MercenaryNumber(c.mercenary), run.random)});
  });
  contracts.Close();
  robberies.Finish();
  players.Close();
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
    CommitWithHeld(run, kContractTask, TaskPlan{});
    return;
  }
  int count;
  {
    records::RecordFile contracts(run.io, kContractsName, kContractLength, false);
    count = contracts.Count();
  }
  if (count == 0) {
    CommitWithHeld(run, kContractTask, TaskPlan{});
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
