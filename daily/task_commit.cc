#include "daily/task_commit.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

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

// Hands its changes to `take` in number order; a record named twice in the
// order of its changes.
using Changes = std::function<void(const std::function<void(const RecordChange& change)>& take)>;

// `changes` merged by `merge` with the records as stored, read a 64 KB
// piece at a time: each record that came out changed goes to `put`, in
// number order. A change is merged as it comes; only the numbers of a
// piece's changes, and their records as stored, are held. A piece is read
// as far as its first change, and the rest of it only when a second change
// falls in it: a file of few changes (the houses freed) is not read 64 KB
// for each.
void MergeChanges(records::RecordFile& file, const Changes& changes, const Merge& merge, const ImageSink& put) {
  const auto length = static_cast<size_t>(file.record_length());
  const int per_piece = records::RecordsPerPiece(file);
  const int count = file.Count();
  // The piece is read into in place, never zero-filled.
  std::unique_ptr<char[]> piece(new char[static_cast<size_t>(per_piece) * length]);
  std::string was, stored;
  std::vector<int> numbers;
  int first = 0, held = 0;
  auto finish = [&] {
    for (size_t k = 0; k < numbers.size(); ++k) {
      const char* record = piece.get() + static_cast<size_t>(numbers[k] - first) * length;
      if (std::memcmp(record, was.data() + k * length, length) != 0) put(numbers[k], std::string_view(record, length));
    }
    numbers.clear();
    was.clear();
    first = 0;
  };
  changes([&](const RecordChange& c) {
    if (first != 0 && c.number - first >= per_piece) finish();
    if (first == 0) {
      first = c.number;
      held = 1;
      file.ReadRunTo(first, held, piece.get());
    }
    if (c.number - first >= held) {
      // The rest of the piece; and a record past the file's end when it was
      // first asked, there since (or a fault).
      const int up_to = std::max(c.number, std::min(first + per_piece, count + 1) - 1);
      file.ReadRunTo(first + held, up_to - first - held + 1, piece.get() + static_cast<size_t>(held) * length);
      held = up_to - first + 1;
    }
    char* record = piece.get() + static_cast<size_t>(c.number - first) * length;
    if (numbers.empty() || numbers.back() != c.number) {
      numbers.push_back(c.number);
      was.append(record, length);
    }
    records::CopyRecord(stored, std::string_view(record, length));
    merge(c, stored);
    if (stored.size() != length) throw std::logic_error("a record merged to the wrong length");
    std::memcpy(record, stored.data(), length);
  });
  finish();
}

// The changes a plan holds, in number order.
Changes InOrder(const std::vector<RecordChange>& changes) {
  return [&changes](const std::function<void(const RecordChange& change)>& take) {
    for (const RecordChange* c : InNumberOrder(changes)) take(*c);
  };
}

// Puts images, handed over in number order, into the file a 64 KB piece at
// a time, each piece in one write: images that follow one another are
// written as they are; between others the records are read once, from the
// piece's first image to its last, and the images put in.
class ImageWriter {
 public:
  explicit ImageWriter(records::RecordFile& file)
      : file_(file), length_(static_cast<size_t>(file.record_length())), per_piece_(records::RecordsPerPiece(file)) {}
  void Put(int number, std::string_view bytes) {
    if (first_ == 0 || number <= last_ || number - first_ >= per_piece_) {
      Finish();
      first_ = number;
    } else if (number != last_ + 1) {
      gaps_ = true;
    }
    numbers_.push_back(number);
    images_ += bytes;
    last_ = number;
  }
  void Finish() {
    if (first_ == 0) return;
    if (!gaps_) {
      file_.WriteRun(first_, images_);
    } else {
      file_.ReadRunInto(first_, last_ - first_ + 1, piece_);
      for (size_t k = 0; k < numbers_.size(); ++k)
        piece_.replace(static_cast<size_t>(numbers_[k] - first_) * length_, length_, images_, k * length_, length_);
      file_.WriteRun(first_, piece_);
    }
    first_ = last_ = 0;
    gaps_ = false;
    numbers_.clear();
    images_.clear();
  }

 private:
  records::RecordFile& file_;
  const size_t length_;
  const int per_piece_;
  int first_ = 0, last_ = 0;
  bool gaps_ = false;
  std::vector<int> numbers_;
  std::string images_, piece_;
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
// `low` and `high`: the lowest and highest number `changes` names.
void RewriteRecords(platform::DataIo& io, Journal& journal, int task, Records kind, const RecordStep* begun, int low,
                    int high, const Changes& changes, const Merge& merge) {
  records::RecordFile file = OpenRecords(io, kind);
  const long long length = file.record_length();
  int first, count;
  if (begun != nullptr) {
    first = static_cast<int>(begun->start / length) + 1;
    count = static_cast<int>(begun->length / length);
  } else {
    first = low;
    count = high - low + 1;
  }
  file.WithRecordsLocked(first, count, [&] {
    if (begun == nullptr) {
      journal.RecordImages(task, kind, (first - 1) * length, count * length,
                           [&](const ImageSink& put) { MergeChanges(file, changes, merge, put); });
      begun = journal.Step(task, kind);
    }
    // The plan the step carries out is on disk before its records are
    // written: it went with the images' flush, or goes now.
    journal.FlushPlans();
    ImageWriter writer(file);
    journal.ReadImages(*begun, [&](int number, std::string_view bytes) { writer.Put(number, bytes); });
    writer.Finish();
    file.Sync();
    journal.MarkWritten(task, kind);
  });
  file.Close();
}

// The changes of `kind` the plan holds, or those it streamed to the journal.
void ApplyRecords(DailyRun& run, int task, Records kind, const std::vector<RecordChange>& held, const Merge& merge) {
  const RecordStep* step = run.journal.Step(task, kind);
  if (step != nullptr && step->written) return;
  const bool players = kind == Records::kPlayers;
  auto [low, high] = players ? run.journal.StreamedPlayers(task) : run.journal.StreamedHouses(task);
  Changes changes;
  if (low != 0) {
    changes = [&run, task, players](const std::function<void(const RecordChange& change)>& take) {
      if (players) run.journal.ReadStreamedPlayers(task, take);
      else run.journal.ReadStreamedHouses(task, take);
    };
  } else if (!held.empty()) {
    auto [least, most] = std::minmax_element(held.begin(), held.end(),
                                             [](const RecordChange& a, const RecordChange& b) { return a.number < b.number; });
    low = least->number;
    high = most->number;
    changes = InOrder(held);
  }
  if (step == nullptr && low == 0) return;
  RewriteRecords(run.io, run.journal, task, kind, step, low, high, changes, merge);
}

void ApplyPlayers(DailyRun& run, int task, const std::vector<RecordChange>& changes) {
  ApplyRecords(run, task, Records::kPlayers, changes, [](const RecordChange& c, std::string& stored) {
    // Stored as the run read it: the merge is the run's own record.
    if (stored == c.before && c.after.size() == stored.size()) {
      stored = c.after;
      return;
    }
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

// One task of those carried out together, and its plan.
struct Applying {
  int task;
  const TaskPlan& plan;
};

bool HasStories(const DailyRun& run, const Applying& a) {
  return run.journal.HasStreamedStories(a.task) || !a.plan.stories.empty();
}

// Carries out `tasks` in order, each from where it stands; the stories of
// those not yet applied go into the paper in one write, at the place the
// first of them names (each later one's place follows the stories before
// it, so doing one alone again gives the same paper).
void ApplyInOrder(DailyRun& run, std::initializer_list<Applying> tasks) {
  std::vector<Applying> open;
  for (const Applying& a : tasks)
    if (run.journal.State(a.task) != TaskState::kApplied) open.push_back(a);
  for (const Applying& a : open) {
    if (run.journal.CarriedBy(a.task) == 0) ApplyPlayers(run, a.task, a.plan.players);
    ApplyHouses(run, a.task, a.plan.houses);
  }
  // A plan held unflushed goes to disk before anything it speaks of: with
  // the first records step's images, or else here.
  run.journal.FlushPlans();
  auto first = std::find_if(open.begin(), open.end(), [&](const Applying& a) { return HasStories(run, a); });
  if (first != open.end()) {
    run.news.Put(first->plan.paper_at, [&](const std::function<void(std::string_view line)>& take) {
      for (auto a = first; a != open.end(); ++a) {
        run.journal.ReadStreamedStories(a->task, take);
        for (const std::string& story : a->plan.stories) take(story);
      }
    });
  }
  for (const Applying& a : open) {
    const int task = a.task;
    const TaskPlan& plan = a.plan;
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
  for (const Applying& a : tasks) {
    for (const std::string& name : a.plan.removals) run.io.Remove(name);
    for (const FileMove& m : a.plan.moves) MoveOnce(run.io, m);
    run.journal.Mark(a.task, TaskState::kDone);
    if (a.plan.has_crime_lord) run.DailyCrimeLord = a.plan.crime_lord;
    run.notes.insert(run.notes.end(), a.plan.notes.begin(), a.plan.notes.end());
  }
}

// Puts the plan `make` makes in the journal, streamed as it is made; the
// plan holds the rest. `story_bytes`: what its stories take in the paper.
// Every plan is put there unflushed: carrying it out flushes it first.
TaskPlan RecordPlan(DailyRun& run, int task, const PlanMaker& make, long long& story_bytes) {
  if (run.journal.day().empty()) run.journal.Begin(platform::DateText(run.clock.Today()));
  // Taken as the plan's first story or entry is made, as they go to the
  // journal then: nothing but the run writes the paper meanwhile, and
  // entries found past an earlier place of the log are found all the same.
  long long paper_at = -1, log_at = -1;
  story_bytes = 0;
  TaskPlan plan;
  run.journal.Record(task, plan, [&](const PlanStream& stream) {
    bool stories = false, entries = false;
    int last_player = 0;
    make(plan, {[&](std::string_view story) {
                  if (!stories) paper_at = run.news.NextAt();
                  stories = true;
                  story_bytes += static_cast<long long>(story.size()) + 2;
                  stream.story(story);
                },
                [&](std::string_view piece) {
                  if (!entries && !piece.empty()) log_at = records::LogLength(run.io);
                  entries = entries || !piece.empty();
                  stream.log(piece);
                },
                [&](const RecordChange& change) {
                  if (change.number < last_player || !plan.players.empty())
                    throw std::logic_error("players' changes streamed out of order, or held as well");
                  last_player = change.number;
                  stream.player(change);
                }});
    if (last_player != 0 && !plan.players.empty()) throw std::logic_error("players' changes streamed and held");
    if (!stories && !plan.stories.empty()) paper_at = run.news.NextAt();
    for (const std::string& story : plan.stories) story_bytes += static_cast<long long>(story.size()) + 2;
    if (!entries && !plan.log_entries.empty()) log_at = records::LogLength(run.io);
    plan.paper_at = paper_at;
    plan.log_at = log_at;
  }, false);
  return plan;
}

// Puts `plan`, made whole, in the journal, unflushed as RecordPlan's, with
// the places its stories and log entries go.
void RecordMade(DailyRun& run, int task, TaskPlan& plan) {
  if (run.journal.day().empty()) run.journal.Begin(platform::DateText(run.clock.Today()));
  if (!plan.stories.empty()) plan.paper_at = run.news.NextAt();
  if (!plan.log_entries.empty()) plan.log_at = records::LogLength(run.io);
  run.journal.Record(task, plan, false);
}

// Carries out the task the run holds and `task`, whose plan is in the
// journal, together.
void ApplyWithHeld(DailyRun& run, int task, const TaskPlan& plan) {
  // The place of `task`'s log entries was taken from the log before the held
  // cut: a rerun after the cut would look for them past the end of what
  // they follow, and could write them twice.
  if (run.held_plan.cut_log && (!plan.log_entries.empty() || run.journal.HasStreamedLog(task)))
    throw std::logic_error("log entries planned while a cut of the log was held");
  int held = std::exchange(run.held_task, 0);
  TaskPlan held_plan = std::exchange(run.held_plan, {});
  ApplyInOrder(run, {{held, held_plan}, {task, plan}});
}

}  // namespace

void ApplyHeld(DailyRun& run) {
  if (run.held_task == 0) return;
  int task = std::exchange(run.held_task, 0);
  TaskPlan plan = std::exchange(run.held_plan, {});
  ApplyInOrder(run, {{task, plan}});
}

void ApplyTask(DailyRun& run, int task, const TaskPlan& plan) {
  ApplyHeld(run);
  ApplyInOrder(run, {{task, plan}});
}

bool FinishBegunRecords(platform::DataIo& io) {
  Journal journal(io);
  journal.Load();
  auto [task, kind] = journal.BegunStep();
  if (task == 0) return false;
  RewriteRecords(io, journal, task, kind, journal.Step(task, kind), 0, 0, nullptr, nullptr);
  return true;
}

void CommitTask(DailyRun& run, int task, TaskPlan plan) {
  ApplyHeld(run);
  RecordMade(run, task, plan);
  ApplyTask(run, task, plan);
}

void CommitTask(DailyRun& run, int task, const PlanMaker& make) {
  ApplyHeld(run);
  long long story_bytes = 0;
  TaskPlan plan = RecordPlan(run, task, make, story_bytes);
  ApplyTask(run, task, plan);
}

void PlanAndHold(DailyRun& run, int task, const PlanMaker& make) {
  ApplyHeld(run);
  long long story_bytes = 0;
  run.held_plan = RecordPlan(run, task, make, story_bytes);
  run.held_task = task;
  if (story_bytes > 0) run.news.Planned(run.held_plan.paper_at, story_bytes);
}

void CommitWithHeld(DailyRun& run, int task, TaskPlan plan) {
  if (run.held_task == 0) return CommitTask(run, task, std::move(plan));
  RecordMade(run, task, plan);
  ApplyWithHeld(run, task, plan);
}

void CommitWithHeld(DailyRun& run, int task, const PlanMaker& make) {
  if (run.held_task == 0) return CommitTask(run, task, make);
  long long story_bytes = 0;
  TaskPlan plan = RecordPlan(run, task, make, story_bytes);
  ApplyWithHeld(run, task, plan);
}

}  // namespace daily
