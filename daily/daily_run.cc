#include "daily/daily_run.h"

#include "daily/contract_task.h"
#include "daily/log_cut.h"
#include "daily/repossession.h"
#include "daily/top_list.h"
#include "platform/failure.h"
#include "platform/pc_colors.h"
#include "records/event_log.h"

namespace daily {
namespace {

// The report's colours.
constexpr int kBlue = platform::kBrightBlue, kGreen = platform::kBrightGreen, kCyan = platform::kBrightCyan,
              kRed = platform::kBrightRed, kYellow = platform::kYellow, kWhite = platform::kWhite;

void LogTrimTask(DailyRun& run) {
  records::LogLock lock(run.io);
  CutLog(run.io, records::kLogFileName, kLogCopyName);
}

void ShowTitle(RunConsole& console) {
  console.Clear();
  console.Color(kCyan);
  console.Line("                   Skulkton Door Daily Event Program  2.0");
  console.Color(kYellow);
  console.Line("                         From Marrowick Software");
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
  if (run.news.NewsStarted()) return;
  console.Color(kGreen);
  console.Text("Making sure there's news tomorrow ... ");
  Finish(run, console, [&] { run.news.AddCannedStory(run.random); });
  console.Color(kCyan);
  console.Line("Ok!");
}

}  // namespace

void RunDailyMaintenance(const std::string& bulletin, DailyRun& run, RunConsole& console) {
  struct Task {
    const char* label;
    void (*work)(DailyRun&, const std::string&);
  };
  static const Task kTasks[] = {
      {"Task #1 (re-possession): ", [](DailyRun& r, const std::string&) { RepossessionTask(r); }},
      {"Task #2 (theft  bribes): ", [](DailyRun& r, const std::string&) { ContractTask(r); }},
      {"Task #3 (maintain file): ", [](DailyRun& r, const std::string&) { LogTrimTask(r); }},
      {"Task #4 (hi score list): ", [](DailyRun& r, const std::string& b) { TopListTask(r, b); }},
  };
  ShowTitle(console);
  for (const Task& task : kTasks) {
    console.Color(kWhite);
    console.Text(task.label);
    console.Color(kRed);
    Finish(run, console, [&] { task.work(run, bulletin); });
    console.Line("Done!");
    ShowNotes(run, console);
  }
  console.Line();
  EnsureNews(run, console);
  run.news.Close();
  console.Line();
  console.Color(kBlue);
  console.Line("All four tasks successfully completed!");
}

}  // namespace daily
