#include "daily/task_commit.h"

#include <algorithm>
#include <cerrno>
#include <functional>

#include "daily/log_cut.h"
#include "platform/failure.h"
#include "platform/replace_file.h"
#include "records/event_log.h"
#include "records/field_codec.h"
#include "records/house_record.h"
#include "records/player_fields.h"
#include "records/player_merge.h"
#include "records/player_record.h"
#include "records/record_pass.h"

namespace daily {
namespace {

// Applies `changes` to `file` a run of records at a time, in record order
// (a record named twice keeps the order of its changes): the records from
// the first change to the last within one 64 KB piece are locked, read,
// merged by `merge` and written once.
void ApplyInRuns(records::RecordFile& file, const std::vector<RecordChange>& changes,
                 const std::function<void(const RecordChange& change, std::string& stored)>& merge) {
  std::vector<const RecordChange*> order;
  order.reserve(changes.size());
  for (const RecordChange& c : changes) order.push_back(&c);
  std::stable_sort(order.begin(), order.end(),
                   [](const RecordChange* a, const RecordChange* b) { return a->number < b->number; });
  const auto length = static_cast<size_t>(file.record_length());
  const int per_run = std::max(1, records::kPassPieceBytes / file.record_length());
  std::string stored;
  for (size_t i = 0; i < order.size();) {
    const int first = order[i]->number;
    size_t end = i;
    while (end < order.size() && order[end]->number - first < per_run) ++end;
    file.UpdateRun(first, order[end - 1]->number - first + 1, [&](std::string& run) {
      for (size_t k = i; k < end; ++k) {
        size_t at = static_cast<size_t>(order[k]->number - first) * length;
        stored.assign(run, at, length);
        merge(*order[k], stored);
        run.replace(at, length, stored);
      }
    });
    i = end;
  }
}

void ApplyPlayers(DailyRun& run, const std::vector<RecordChange>& changes) {
  if (changes.empty()) return;
  records::RecordFile players = records::OpenPlayerFile(run.io, false);
  ApplyInRuns(players, changes, [](const RecordChange& c, std::string& stored) {
    if (records::PlayerHolds(stored, c.before, c.after)) return;
    std::string merged = records::MergePlayerBytes(c.before, c.after, stored);
    // The run only ever takes money; what a door spent meanwhile does not
    // take the cash below nothing.
    namespace f = records::player_field;
    if (records::GetMoney(merged, f::kCash) < 0 && records::GetMoney(c.after, f::kCash) >= 0)
      records::PutMoney(merged, f::kCash, 0);
    stored = merged;
  });
  players.Sync();
  players.Close();
}

void ApplyHouses(DailyRun& run, const std::vector<RecordChange>& changes) {
  if (changes.empty()) return;
  records::RecordFile houses = records::OpenHousesFile(run.io, false);
  ApplyInRuns(houses, changes, [](const RecordChange& c, std::string& stored) {
    // Only while the player it was taken from still owns it: a lot freed
    // already, and sold again since, is someone else's house.
    namespace h = records::house_field;
    if (records::GetWord(stored, h::kOwner) == records::GetWord(c.before, h::kOwner)) stored = c.after;
  });
  houses.Sync();
  houses.Close();
}

void Deliver(platform::DataIo& io, const Delivery& d) {
  platform::TemporaryFile temporary(io, d.stage + "/" + d.name);
  platform::WriteAll(io, temporary.handle(), d.bytes, 0);
  temporary.Keep(d.box + "/" + d.name);
}

// A file an earlier run moved already is not there to move again.
void MoveOnce(platform::DataIo& io, const FileMove& m) {
  try {
    io.Rename(m.from, m.to);
  } catch (const platform::Failure& failure) {
    if (failure.number() != ENOENT) throw;
  }
}

}  // namespace

void ApplyTask(DailyRun& run, int task, const TaskPlan& plan) {
  if (run.journal.State(task) != TaskState::kApplied) {
    ApplyPlayers(run, plan.players);
    ApplyHouses(run, plan.houses);
    if (!plan.stories.empty()) run.news.Put(plan.paper_at, plan.stories);
    records::AppendLogEntriesOnce(run.io, plan.log_entries, plan.log_at);
    for (const FileImage& file : plan.files) platform::ReplaceFile(run.io, file.name, file.bytes);
    for (const Delivery& d : plan.deliveries) Deliver(run.io, d);
    if (plan.cut_log) {
      records::LogLock lock(run.io);
      CutLog(run.io, records::kLogFileName, kLogCopyName);
    }
    run.journal.Mark(task, TaskState::kApplied);
  }
  for (const std::string& name : plan.removals) run.io.Remove(name);
  for (const FileMove& m : plan.moves) MoveOnce(run.io, m);
  run.journal.Mark(task, TaskState::kDone);
  if (plan.has_crime_lord) run.DailyCrimeLord = plan.crime_lord;
  run.notes.insert(run.notes.end(), plan.notes.begin(), plan.notes.end());
}

void CommitTask(DailyRun& run, int task, TaskPlan plan) {
  if (run.journal.day().empty()) run.journal.Begin(platform::DateText(run.clock.Today()));
  if (!plan.stories.empty()) plan.paper_at = run.news.NextAt();
  if (!plan.log_entries.empty()) plan.log_at = records::LogLength(run.io);
  run.journal.Record(task, plan);
  ApplyTask(run, task, plan);
}

}  // namespace daily
