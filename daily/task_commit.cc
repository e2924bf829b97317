#include "daily/task_commit.h"

#include "daily/log_cut.h"
#include "platform/replace_file.h"
#include "records/event_log.h"
#include "records/field_codec.h"
#include "records/house_record.h"
#include "records/player_fields.h"
#include "records/player_merge.h"
#include "records/player_record.h"

namespace daily {
namespace {

void ApplyPlayers(DailyRun& run, const std::vector<RecordChange>& changes) {
  if (changes.empty()) return;
  records::RecordFile players = records::OpenPlayerFile(run.io, false);
  for (const RecordChange& c : changes) {
    players.Update(c.number, [&c](std::string& stored) {
      if (records::PlayerHolds(stored, c.before, c.after)) return;
      std::string merged = records::MergePlayerBytes(c.before, c.after, stored);
      // The run only ever takes money; what a door spent meanwhile does not
      // take the cash below nothing.
      namespace f = records::player_field;
      if (records::GetMoney(merged, f::kCash) < 0 && records::GetMoney(c.after, f::kCash) >= 0)
        records::PutMoney(merged, f::kCash, 0);
      stored = merged;
    });
  }
  players.Sync();
  players.Close();
}

void ApplyHouses(DailyRun& run, const std::vector<RecordChange>& changes) {
  if (changes.empty()) return;
  records::RecordFile houses = records::OpenHousesFile(run.io, false);
  for (const RecordChange& c : changes) {
    houses.Update(c.number, [&c](std::string& stored) {
      // Only while the player it was taken from still owns it: a lot freed
      // already, and sold again since, is someone else's house.
      namespace h = records::house_field;
      if (records::GetWord(stored, h::kOwner) == records::GetWord(c.before, h::kOwner)) stored = c.after;
    });
  }
  houses.Sync();
  houses.Close();
}

}  // namespace

void ApplyTask(DailyRun& run, int task, const TaskPlan& plan) {
  if (run.journal.State(task) != TaskState::kApplied) {
    ApplyPlayers(run, plan.players);
    ApplyHouses(run, plan.houses);
    if (!plan.stories.empty()) run.news.Put(plan.paper_at, plan.stories);
    for (const FileImage& file : plan.files) platform::ReplaceFile(run.io, file.name, file.bytes);
    if (plan.cut_log) {
      records::LogLock lock(run.io);
      CutLog(run.io, records::kLogFileName, kLogCopyName);
    }
    run.journal.Mark(task, TaskState::kApplied);
  }
  for (const std::string& name : plan.removals) run.io.Remove(name);
  run.journal.Mark(task, TaskState::kDone);
  if (plan.has_crime_lord) run.DailyCrimeLord = plan.crime_lord;
  run.notes.insert(run.notes.end(), plan.notes.begin(), plan.notes.end());
}

void CommitTask(DailyRun& run, int task, TaskPlan plan) {
  if (run.journal.day().empty()) run.journal.Begin(platform::DateText(run.clock.Today()));
  if (!plan.stories.empty()) plan.paper_at = run.news.NextAt();
  run.journal.Record(task, plan);
  ApplyTask(run, task, plan);
}

}  // namespace daily
