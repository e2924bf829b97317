#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "daily/plan_frames.h"
#include "daily/task_plan.h"
#include "platform/data_io.h"
#include "platform/renamed_directories.h"

namespace daily {

constexpr char kJournalName[] = "SKULEVEN.JNL";

// How far a task of the day has come.
enum class TaskState {
  kNone,     // not begun: nothing of it reached a file
  kPlanned,  // its plan is on disk; some of it may be done
  kApplied,  // its changes are on disk; what follows them may not be
  kDone,
};

// The two record files a task rewrites, each in one step of its own.
enum class Records { kPlayers, kHouses };
const char* RecordFileName(Records file);

// Hands over one record as the run leaves it: its number and its bytes.
using ImageSink = std::function<void(int number, std::string_view bytes)>;

// How far a task's rewrite of one record file came. Its images (the
// records as the run leaves them) were worked out, and put on disk, while
// the run held the lock of every record from `start` to `start + length`
// (bytes), and the lock stays until `written` is on disk too: so while
// `written` is missing, no program but the run has written those records
// since the images were made. The images stay in the journal, from
// `images_at` to `images_end`, and are read back from there.
struct RecordStep {
  long long start = 0, length = 0;
  long long images_at = 0, images_end = 0;
  bool written = false;
};

// The records step at the journal's end, begun and not written: what a
// door must have finished before it writes any record of `file` from
// `start` to `start + length`.
struct BegunRecords {
  std::string file;
  long long start = 0, length = 0;
  long long journal_length = 0;  // the journal's, as the line was read
};
// Reads only the journal's last line (a missing journal has none).
std::optional<BegunRecords> BegunRecordsAtEnd(platform::DataIo& io, const std::string& name = kJournalName);

// What a plan hands the journal as it is made, in place of holding it:
// its stories one at a time, its log entries in pieces, and its player
// records' changes in number order (a plan streams its players' changes or
// holds them, never both).
struct PlanStream {
  std::function<void(std::string_view story)> story;
  std::function<void(std::string_view entries)> log;
  std::function<void(const RecordChange& change)> player;
};

// Where a plan's items that stay in the journal stand there (from `at` to
// `end`), and how many there are.
struct StreamedItems {
  long long at = 0, end = 0;
  size_t stories = 0;
  long long log_bytes = 0;
  int first_player = 0, last_player = 0;
  int first_house = 0, last_house = 0;
};

// The run's journal: the day it is for, and per task its plan and how far
// it came. Written only by appending, each step flushed to disk before the
// files it speaks of are touched, so after a kill at any point the journal
// says what to redo; a step cut short at its end is ignored.
class Journal {
 public:
  explicit Journal(platform::DataIo& io, std::string name = kJournalName) : io_(io), name_(std::move(name)) {}
  // A journal whose every flush first puts on disk the renames and removals
  // made through `io` since the last: a step on disk never says a file was
  // replaced or taken away while the directory may still say it was not.
  explicit Journal(platform::RenamedDirectories& io, std::string name = kJournalName)
      : io_(io), name_(std::move(name)), renamed_(&io) {}

  // Reads the journal as it stands (a missing one holds no day).
  void Load();
  // The day the journal is for ("" when none), and its tasks.
  const std::string& day() const { return day_; }
  TaskState State(int task) const;
  // The plan of `task` as Load read it, but for its players' changes,
  // stories and log entries, which stay in the journal and are read back
  // from there (ReadStreamed...), as a journal of an older version's hex
  // lines are not; a plan recorded since is on disk only (empty here), as
  // its task is carried out from the plan it was given. Of a task done,
  // only its stories, notes and crime lord are kept.
  const TaskPlan& Plan(int task) const;
  // Tasks that got a plan but not to done, lowest first; 0 when none.
  int Unfinished() const;
  // How far `task` came with `file`; nullptr when its images were not put
  // on disk whole.
  const RecordStep* Step(int task, Records file) const;
  // The later task whose plan carries the players' changes of `task`
  // (TaskPlan::carries_players_of); 0 when none does.
  int CarriedBy(int task) const;
  // The task whose records step is begun and not written, with its file;
  // 0 when there is none.
  std::pair<int, Records> BegunStep() const;

  // Starts a fresh journal for `day`, replacing the old one at once, once
  // the renames and removals made under the old one are on disk. The new
  // journal reaches the disk with its first step that is flushed, before
  // anything of the day is done: until then a crash leaves the old journal
  // or an empty one, and either starts the day afresh.
  void Begin(const std::string& day);
  // Puts the plan of `task` on disk; with `flush` false, as Record below.
  void Record(int task, const TaskPlan& plan, bool flush = true);
  // The same for a plan made as it goes to disk: `make` hands its stories
  // and log entries to the stream, which puts them in the journal 64 KB at
  // a time, and fills in the rest of `plan`, which follows them.
  // `flush` false: the plan reaches the disk with the next step flushed, or
  // FlushPlans; nothing it speaks of may be done before.
  void Record(int task, TaskPlan& plan, const std::function<void(const PlanStream& stream)>& make,
              bool flush = true);
  // Flushes the journal when a plan was put in it unflushed since.
  void FlushPlans();
  // The stories, the log entries in pieces, or the players' changes that
  // `make` handed over for `task`, or that Load found of its plan, read back
  // from the journal in order, 64 KB at a time.
  void ReadStreamedStories(int task, const std::function<void(std::string_view story)>& take) const;
  void ReadStreamedLog(int task, const std::function<bool(std::string_view piece)>& take) const;
  void ReadStreamedPlayers(int task, const std::function<void(const RecordChange& change)>& take) const;
  // The lots freed, which a plan's houses leave in the journal too once it
  // is recorded.
  void ReadStreamedHouses(int task, const std::function<void(const RecordChange& change)>& take) const;
  bool HasStreamedStories(int task) const;
  bool HasStreamedLog(int task) const;
  // The first and last number of the players' changes streamed; {0, 0}
  // when none were.
  std::pair<int, int> StreamedPlayers(int task) const;
  std::pair<int, int> StreamedHouses(int task) const;
  void Mark(int task, TaskState state);
  // Puts the images of `task`'s records of `file` from `start` to
  // `start + length` (bytes) on disk, one step: `each` hands them over in
  // number order, and they go to the journal 64 KB at a time.
  void RecordImages(int task, Records file, long long start, long long length,
                    const std::function<void(const ImageSink& put)>& each);
  // Hands the images of `step` to `take` in number order, read back from
  // the journal 64 KB at a time.
  void ReadImages(const RecordStep& step, const ImageSink& take) const;
  // Marks them all written. The mark, and those of Mark, go to disk with
  // the next step that is flushed (or Flush): a rerun after a crash of the
  // machine that finds one missing does that part again, to the same end.
  void MarkWritten(int task, Records file);
  // Flushes the journal to disk.
  void Flush();

 private:
  using Put = std::function<void(std::string_view piece)>;
  void SetState(int task, TaskState state);
  // Appends one step, which `step` hands to its Put a piece at a time, and
  // flushes it to disk when `flush`.
  void Append(const std::function<void(const Put& put)>& step, bool flush = true);
  // Flushes the open journal `h`, the renames before it.
  void SyncJournal(const platform::DataHandle& h);
  // Hands the bytes of each frame of `kind` of `task`'s streamed items to
  // `take` until it returns false.
  void ReadFrames(int task, ItemKind kind, const std::function<bool(std::string_view bytes)>& take) const;
  void ReadChangeFrames(int task, ItemKind kind, const std::function<void(const RecordChange& change)>& take) const;

  platform::DataIo& io_;
  std::string name_;
  platform::RenamedDirectories* renamed_ = nullptr;
  std::string day_;
  std::map<int, TaskState> states_;
  std::map<int, TaskPlan> plans_;
  std::map<std::pair<int, Records>, RecordStep> steps_;
  std::map<int, StreamedItems> streamed_;
  std::map<int, int> carried_;  // task -> the later task carrying its players
  long long sound_length_ = 0;  // where the last whole step ends
  // A step that must reach the disk before anything it speaks of is done
  // (a plan, or the day line of a journal begun) was put in it unflushed.
  bool plan_unflushed_ = false;
};

// The journal's text for one plan, handed to `put` a piece at a time.
// `log_streamed`: log entries went before it, so its log's place is kept
// though the plan holds none.
void EncodePlan(int task, const TaskPlan& plan, const std::function<void(std::string_view piece)>& put,
                bool log_streamed = false);

}  // namespace daily
