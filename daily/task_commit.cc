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

using Merge = std::function<void(const RecordChange& change, std::string& stored)>;

records::RecordFile OpenRecords(platform::DataIo& io, Records kind) {
  return kind == Records::kPlayers ? records::OpenPlayerFile(io, false) : records::OpenHousesFile(io, false);
}

int PerPiece(records::RecordFile& file) { return std::max(1, records::kPassPieceBytes / file.record_length()); }

// `changes` merged by `merge` with the records as stored, in record order
// (a record named twice keeps the order of its changes), read a 64 KB piece
// at a time: each record that came out changed goes to `put`, in number
// order.
void MergeChanges(records::RecordFile& file, const std::vector<RecordChange>& changes, const Merge& merge,
                  const ImageSink& put) {
  std::vector<const RecordChange*> order;
  order.reserve(changes.size());
  for (const RecordChange& c : changes) order.push_back(&c);
  std::stable_sort(order.begin(), order.end(),
                   [](const RecordChange* a, const RecordChange* b) { return a->number < b->number; });
  const auto length = static_cast<size_t>(file.record_length());
  const int per_piece = PerPiece(file);
  std::string piece, was, stored;
  for (size_t i = 0; i < order.size();) {
    const int first = order[i]->number;
    size_t end = i;
    while (end < order.size() && order[end]->number - first < per_piece) ++end;
    file.ReadRunInto(first, order[end - 1]->number - first + 1, piece);
    was = piece;
    for (size_t k = i; k < end; ++k) {
      size_t at = static_cast<size_t>(order[k]->number - first) * length;
      stored.assign(piece, at, length);
      merge(*order[k], stored);
      piece.replace(at, length, stored);
    }
    for (size_t k = i; k < end; ++k) {
      int number = order[k]->number;
      size_t at = static_cast<size_t>(number - first) * length;
      if ((k > i && order[k - 1]->number == number) || piece.compare(at, length, was, at, length) == 0) continue;
      put(number, std::string_view(piece).substr(at, length));
    }
    i = end;
  }
}

// Puts images, handed over in number order, into the file a 64 KB piece at
// a time: the piece read, its images put in, and written once.
class ImageWriter {
 public:
  explicit ImageWriter(records::RecordFile& file)
      : file_(file), length_(static_cast<size_t>(file.record_length())), per_piece_(PerPiece(file)), count_(file.Count()) {}
  void Put(int number, std::string_view bytes) {
    if (first_ == 0 || number < first_ || number - first_ >= per_piece_) {
      Finish();
      first_ = number;
      file_.ReadRunInto(number, std::min(per_piece_, count_ - number + 1), piece_);
    }
    piece_.replace(static_cast<size_t>(number - first_) * length_, length_, bytes);
    last_ = number;
  }
  void Finish() {
    if (first_ != 0) file_.WriteRun(first_, std::string_view(piece_).substr(0, static_cast<size_t>(last_ - first_ + 1) * length_));
    first_ = 0;
  }

 private:
  records::RecordFile& file_;
  const size_t length_;
  const int per_piece_, count_;
  int first_ = 0, last_ = 0;
  std::string piece_;
};

// One task's rewrite of one record file. All of it happens under one lock
// of every record from the first change to the last: the changes are
// merged with what is stored, the records as they come out put in the
// journal, written (read back from the journal), flushed and marked
// written; only then does the lock go. So a run killed before the mark
// leaves images that no program has written over (a door first finishes
// them: FinishBegunRecords), which a rerun writes again; and one killed
// after it leaves the file as written, which no rerun touches, whatever
// doors changed since. A `begun` step (its images on disk, not marked
// written) is written again from its images.
void RewriteRecords(platform::DataIo& io, Journal& journal, int task, Records kind, const RecordStep* begun,
                    const std::vector<RecordChange>& changes, const Merge& merge) {
  records::RecordFile file = OpenRecords(io, kind);
  const long long length = file.record_length();
  int first, count;
  if (begun != nullptr) {
    first = static_cast<int>(begun->start / length) + 1;
    count = static_cast<int>(begun->length / length);
  } else {
    auto [low, high] = std::minmax_element(changes.begin(), changes.end(),
                                           [](const RecordChange& a, const RecordChange& b) { return a.number < b.number; });
    first = low->number;
    count = high->number - first + 1;
  }
  file.WithRecordsLocked(first, count, [&] {
    if (begun == nullptr) {
      journal.RecordImages(task, kind, (first - 1) * length, count * length,
                           [&](const ImageSink& put) { MergeChanges(file, changes, merge, put); });
      begun = journal.Step(task, kind);
    }
    ImageWriter writer(file);
    journal.ReadImages(*begun, [&](int number, std::string_view bytes) { writer.Put(number, bytes); });
    writer.Finish();
    file.Sync();
    journal.MarkWritten(task, kind);
  });
  file.Close();
}

void ApplyRecords(DailyRun& run, int task, Records kind, const std::vector<RecordChange>& changes, const Merge& merge) {
  const RecordStep* step = run.journal.Step(task, kind);
  if (step != nullptr && step->written) return;
  if (step == nullptr && changes.empty()) return;
  RewriteRecords(run.io, run.journal, task, kind, step, changes, merge);
}

void ApplyPlayers(DailyRun& run, int task, const std::vector<RecordChange>& changes) {
  ApplyRecords(run, task, Records::kPlayers, changes, [](const RecordChange& c, std::string& stored) {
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

void ApplyHouses(DailyRun& run, int task, const std::vector<RecordChange>& changes) {
  ApplyRecords(run, task, Records::kHouses, changes, [](const RecordChange& c, std::string& stored) {
    // Only while the player it was taken from still owns it: a lot freed
    // already, and sold again since, is someone else's house.
    namespace h = records::house_field;
    if (records::GetWord(stored, h::kOwner) == records::GetWord(c.before, h::kOwner)) stored = c.after;
  });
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
    ApplyPlayers(run, task, plan.players);
    ApplyHouses(run, task, plan.houses);
    if (run.journal.HasStreamedStories(task) || !plan.stories.empty()) {
      run.news.Put(plan.paper_at, [&](const std::function<void(std::string_view line)>& take) {
        run.journal.ReadStreamedStories(task, take);
        for (const std::string& story : plan.stories) take(story);
      });
    }
    if (run.journal.HasStreamedLog(task)) {
      records::AppendLogEntriesOnce(
          run.io,
          [&](const std::function<bool(std::string_view piece)>& take) {
            bool more = true;
            run.journal.ReadStreamedLog(task, [&](std::string_view piece) { return more = take(piece); });
            if (more && !plan.log_entries.empty()) take(plan.log_entries);
          },
          plan.log_at);
    } else {
      records::AppendLogEntriesOnce(run.io, plan.log_entries, plan.log_at);
    }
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

bool FinishBegunRecords(platform::DataIo& io) {
  Journal journal(io);
  journal.Load();
  auto [task, kind] = journal.BegunStep();
  if (task == 0) return false;
  RewriteRecords(io, journal, task, kind, journal.Step(task, kind), {}, nullptr);
  return true;
}

void CommitTask(DailyRun& run, int task, TaskPlan plan) {
  if (run.journal.day().empty()) run.journal.Begin(platform::DateText(run.clock.Today()));
  if (!plan.stories.empty()) plan.paper_at = run.news.NextAt();
  if (!plan.log_entries.empty()) plan.log_at = records::LogLength(run.io);
  run.journal.Record(task, plan);
  ApplyTask(run, task, plan);
}

void CommitTask(DailyRun& run, int task, const PlanMaker& make) {
  if (run.journal.day().empty()) run.journal.Begin(platform::DateText(run.clock.Today()));
  // Taken before the plan is made, as its stories and entries go to the
  // journal while it is: nothing but the run writes the paper meanwhile,
  // and entries found past an earlier place of the log are found all the
  // same.
  const long long paper_at = run.news.NextAt(), log_at = records::LogLength(run.io);
  TaskPlan plan;
  run.journal.Record(task, plan, [&](const PlanStream& stream) {
    bool stories = false, entries = false;
    make(plan, {[&](std::string_view story) {
                  stories = true;
                  stream.story(story);
                },
                [&](std::string_view piece) {
                  entries = entries || !piece.empty();
                  stream.log(piece);
                }});
    if (stories || !plan.stories.empty()) plan.paper_at = paper_at;
    if (entries || !plan.log_entries.empty()) plan.log_at = log_at;
  });
  ApplyTask(run, task, plan);
}

}  // namespace daily
