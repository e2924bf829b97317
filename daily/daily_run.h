#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "daily/journal.h"
#include "daily/newspaper.h"
#include "daily/ranking.h"
#include "daily/run_console.h"
#include "platform/clock.h"
#include "platform/data_io.h"
#include "platform/random.h"
#include "platform/renamed_directories.h"
#include "records/league_packet.h"
#include "records/league_setup.h"

namespace daily {

struct DailyRun;

// The league this board plays in, the key it signs with, and the exchange
// itself (LeagueTask), given by the program that runs it, so that a program
// that never exchanges (the door's own daily run) carries no signing code.
struct LeagueRun {
  records::League league;
  records::SecretKey key{};
  void (*exchange)(DailyRun& run, const std::string& bulletin) = nullptr;
};

// What the four tasks of one run share.
struct DailyRun {
  DailyRun(platform::DataIo& data, const platform::Clock& time, platform::Random& draws)
      : files(data), io(files), clock(time), random(draws), news(files, time), journal(files) {}

  // The run's files, whose renames and removals the journal puts on disk
  // before each of its own flushes.
  platform::RenamedDirectories files;
  platform::DataIo& io;
  const platform::Clock& clock;
  platform::Random& random;
  Newspaper news;
  Journal journal;
  // After task 1: "First Last" of the last player in file order whose goods
  // add up to 20 or more; empty when there is none.
  std::string DailyCrimeLord;
  // Where the web page goes ("" for none), and the board's name on it.
  std::string WebDir;
  std::string BoardName = "the BBS";
  // The league the board plays in ("" for none), whose table the page shows
  // also when this run does not do the league's exchange.
  std::string League;
  // Why the web page could not be written; the rest of the run went on.
  std::string WebProblem;
  // Remarks of the task under way, shown on the console after its "Done!".
  std::vector<std::string> notes;
  // The league's exchange after the four tasks; none outside a league.
  std::optional<LeagueRun> league;
  // A task planned and not yet carried out, held to be carried out with
  // the next one (0 for none), and its plan.
  int held_task = 0;
  TaskPlan held_plan;
  // The first ten places as task 4 read them, for the lists after it.
  std::optional<std::vector<RankEntry>> first_ten;
  // Told after each of the four tasks, done or skipped as done already.
  std::function<void()> TaskEnded;
};

// The tasks by number, as the journal knows them.
enum Task { kRepossessionTask = 1, kContractTask, kLogTrimTask, kTopListTask, kNewsCheckTask, kLeftContractTask,
            kLeagueTask };

// The whole run in the door directory: the title, the four tasks in order
// with their console lines, and news for tomorrow when the tasks made none.
// Each task works out what it will do, puts that in the journal and then
// does it; a rerun on the same day skips what is done and does again what
// a run that died had begun, so that the day ends as one whole run would
// have left it. A run on a new day starts afresh (after finishing what the
// last day's journal left begun).
// `bulletin` names the plain bulletin file ("" writes no bulletins). A file
// that cannot be read or written throws platform::Failure after the console
// line in progress has been ended. With a WebDir the web page is written
// last, on every run; a failure there only sets WebProblem.
void RunDailyMaintenance(const std::string& bulletin, DailyRun& run, RunConsole& console);

// Whether today's run is still to do, by the journal in the door
// directory: it is for another day, or its last task is not done.
bool DayStillToRun(platform::DataIo& io, const platform::Clock& clock);

}  // namespace daily
