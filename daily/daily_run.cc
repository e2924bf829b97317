#include "daily/daily_run.h"

#include <functional>

#include "daily/contract_task.h"
#include "daily/log_cut.h"
#include "daily/repossession.h"
#include "daily/task_commit.h"
#include "daily/top_list.h"
#include "daily/web_output.h"
#include "platform/failure.h"
#include "platform/replace_file.h"
#include "platform/pc_colors.h"
#include "platform/product.h"
#include "records/event_log.h"

namespace daily {
namespace {

// The report's colours.
constexpr int kBlue = platform::kBrightBlue, kGreen = platform::kBrightGreen, kCyan = platform::kBrightCyan,
              kRed = platform::kBrightRed, kYellow = platform::kYellow, kWhite = platform::kWhite;

// Held to be carried out with the lists, its plan flushed with theirs: the
// lists neither read the log nor write to it.
void LogTrimTask(DailyRun& run) {
  PlanAndHold(run, kLogTrimTask, [](TaskPlan& plan, const PlanStream&) { plan.cut_log = true; });
}

void ShowTitle(RunConsole& console) {
  console.Clear();
  console.Color(kCyan);
  console.Line(std::string(19, ' ') + std::string(platform::kProductTitle) + " Daily Event Program  2.0");
  console.Color(kYellow);
  console.Line(std::string(25, ' ') + "From " + std::string(platform::kMakerName) + " Software");
  console.Line();
}

void ShowNotes(DailyRun& run, RunConsole& console) {
  if (run.notes.empty()) return;
  console.Color(kYellow);
  for (const std::string& note : run.notes) console.Line("  " + note);
  run.notes.clear();
}

// Runs `work` after a console text without line end; a failure ends that
// line first, with the notes so far, so the report on standard error starts
// on a line of its own.
template <typename Work>
void Finish(DailyRun& run, RunConsole& console, Work work) {
  try {
    work();
  } catch (...) {
    console.Color(kRed);
    console.Line("Failed!");
    ShowNotes(run, console);
    throw;
  }
}

void EnsureNews(DailyRun& run, RunConsole& console) {
  TaskState state = run.journal.State(kNewsCheckTask);
  if (state == TaskState::kDone || (state == TaskState::kNone && run.news.NewsStarted())) return;
  console.Color(kGreen);
  console.Text("Making sure there's news tomorrow ... ");
  Finish(run, console, [&] {
    if (state != TaskState::kNone) return ApplyTask(run, kNewsCheckTask, run.journal.Plan(kNewsCheckTask));
    TaskPlan plan;
    plan.stories = CannedStory(DrawCannedStory(run.random));
    CommitTask(run, kNewsCheckTask, plan);
  });
  console.Color(kCyan);
  console.Line("Ok!");
}

// Reads the journal. Of an earlier day's, what was begun and not done is
// finished first, and a fresh journal started; of today's, what the done
// tasks left for the later ones is taken up.
void OpenJournal(DailyRun& run) {
  for (const std::string& name : platform::RemoveDeadTemporaries(run.io, "."))
    run.notes.push_back("Removed " + name + ", left behind by a program that was killed.");
  run.journal.Load();
  std::string today = platform::DateText(run.clock.Today());
  if (run.journal.day() != today) {
    while (int task = run.journal.Unfinished()) {
      run.notes.push_back("Finished task " + std::to_string(task) + " of the run of " + run.journal.day() +
                          ", which did not end.");
      ApplyTask(run, task, run.journal.Plan(task));
    }
    run.journal.Begin(today);
    return;
  }
  for (int task = kRepossessionTask; task <= kLeagueTask; ++task) {
    if (run.journal.State(task) == TaskState::kNone) continue;
    const TaskPlan& plan = run.journal.Plan(task);
    if (!plan.stories.empty() || run.journal.HasStreamedStories(task)) run.news.MarkStarted();
    if (run.journal.State(task) == TaskState::kDone && plan.has_crime_lord) run.DailyCrimeLord = plan.crime_lord;
  }
}

// Task `number`: done already today, begun by a run that died, or new. A
// task done already may have `again`, what every run does anyway.
void RunTask(DailyRun& run, int number, const std::function<void()>& work,
             const std::function<void()>& again = nullptr) {
  if (run.journal.State(number) != TaskState::kNone) ApplyHeld(run);
  switch (run.journal.State(number)) {
    case TaskState::kDone:
      if (again) {
        run.notes.push_back("Done by an earlier run today; the lists are written again.");
        return again();
      }
      run.notes.push_back("Done by an earlier run today; not repeated.");
      return;
    case TaskState::kPlanned:
    case TaskState::kApplied:
      run.notes.push_back("Finished what an earlier run today began.");
      return ApplyTask(run, number, run.journal.Plan(number));
    case TaskState::kNone:
      return work();
  }
}

// The web page goes out on every run, a day already done included, so that
// a sysop who sets WebDir sees it at once; last, so that it shows the
// league's news and standings of the day. A page that cannot be written is
// reported and spoils nothing else.
void WriteWebPage(DailyRun& run, RunConsole& console) {
  if (run.WebDir.empty()) return;
  console.Color(kGreen);
  console.Text("Writing the web page ... ");
  try {
    WriteWebPages(run.io, run.WebDir, ReadCityPage(run, run.BoardName));
  } catch (const platform::Failure& failure) {
    run.WebProblem = failure.what();
    console.Color(kRed);
    console.Line("Failed!");
    console.Color(kYellow);
    console.Line("  " + run.WebProblem);
    console.Line();
    return;
  }
  console.Color(kCyan);
  console.Line("Ok!");
  console.Line();
}

}  // namespace

void RunDailyMaintenance(const std::string& bulletin, DailyRun& run, RunConsole& console) {
  struct TaskStep {
    const char* label;
    void (*work)(DailyRun&, const std::string&);
    void (*again)(DailyRun&, const std::string&) = nullptr;  // on a day it is done
  };
  static const TaskStep kTasks[] = {
      {"Task #1 (re-possession): ", [](DailyRun& r, const std::string&) { HoldRepossessionTask(r); }},
      {"Task #2 (theft  bribes): ", [](DailyRun& r, const std::string&) { ContractTask(r); }},
      {"Task #3 (maintain file): ", [](DailyRun& r, const std::string&) { LogTrimTask(r); }},
      {"Task #4 (hi score list): ", [](DailyRun& r, const std::string& b) { TopListTask(r, b); }, TopListsAgain},
  };
  ShowTitle(console);
  try {
    OpenJournal(run);
  } catch (...) {
    ShowNotes(run, console);
    throw;
  }
  ShowNotes(run, console);
  int number = kRepossessionTask;
  for (const TaskStep& task : kTasks) {
    console.Color(kWhite);
    console.Text(task.label);
    console.Color(kRed);
    Finish(run, console, [&] {
      std::function<void()> again;
      if (task.again != nullptr) again = [&] { task.again(run, bulletin); };
      RunTask(run, number, [&] { task.work(run, bulletin); }, again);
    });
    console.Line("Done!");
    ShowNotes(run, console);
    if (run.TaskEnded) run.TaskEnded();
    ++number;
  }
  ApplyHeld(run);
  console.Line();
  EnsureNews(run, console);
  console.Line();
  if (run.league) {
    console.Color(kWhite);
    console.Text("League " + run.league->league.name + " (board " + run.league->league.board + "): ");
    console.Color(kRed);
    Finish(run, console, [&] { RunTask(run, kLeagueTask, [&] { run.league->exchange(run, bulletin); }); });
    console.Line("Done!");
    ShowNotes(run, console);
    console.Line();
  }
  // The marks since the last step that was flushed, and the renames they
  // speak of.
  run.journal.Flush();
  WriteWebPage(run, console);
  console.Color(kBlue);
  console.Line("All four tasks successfully completed!");
}

bool DayStillToRun(platform::DataIo& io, const platform::Clock& clock) {
  Journal journal(io);
  journal.Load();
  return journal.day() != platform::DateText(clock.Today()) || journal.State(kTopListTask) != TaskState::kDone ||
         journal.Unfinished() != 0;
}

}  // namespace daily
