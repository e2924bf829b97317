// The daily maintenance run: `skuleven [-q] BULLETIN` in the door directory.
#include <unistd.h>

#include <ctime>
#include <exception>
#include <optional>
#include <iostream>
#include <ostream>
#include <random>
#include <string>

#include "daily/daily_run.h"
#include "daily/league_task.h"
#include "daily/run_console.h"
#include "daily/run_options.h"
#include "platform/clock_system.h"
#include "platform/data_io.h"
#include "platform/door_directory.h"
#include "platform/failure.h"
#include "platform/run_lock.h"
#include "platform/seeded_random.h"
#include "platform/site_config.h"
#include "records/league_setup.h"

namespace {

std::uint64_t Seed(std::uint64_t configured) {
  if (configured != 0) return configured;
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device() ^ static_cast<std::uint64_t>(std::time(nullptr));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string problem;
  if (!platform::EnterDirOption(args, problem)) {
    std::cerr << "skuleven: " << problem << "\n";
    return 2;
  }
  daily::RunOptions options;
  if (auto status = daily::ReadRunOptions(args, options, std::cout, std::cerr)) return *status;
  // A wrong folder in a cron line must not pass for a good run.
  std::string missing = platform::DoorDirectoryProblem(platform::WorkingFolder());
  if (!missing.empty()) {
    std::cerr << "skuleven: " << missing << "\n";
    return 2;
  }
  std::vector<std::string> warnings;
  platform::SiteConfig config = platform::LoadSiteConfig(platform::SystemDataIo(), warnings);
  for (const std::string& warning : warnings) std::cerr << warning << "\n";
  platform::SystemClock clock;
  platform::SeededRandom random(Seed(config.RandomSeed));
  daily::DailyRun run(platform::SystemDataIo(), clock, random);
  run.WebDir = config.WebDir;
  run.BoardName = config.BoardName;
  run.League = config.League;
  // A league the settings name but that cannot work is reported and left
  // out; the game's own tasks run all the same.
  std::vector<std::string> league_problems;
  if (std::optional<records::League> league = records::LoadLeague(platform::SystemDataIo(), config, league_problems)) {
    std::string key_problem;
    if (std::optional<records::SecretKey> key = records::LoadLeagueKey(platform::SystemDataIo(), *league, key_problem))
      run.league = daily::LeagueRun{*league, *key, daily::LeagueTask};
    else
      league_problems.push_back(key_problem);
  }
  for (const std::string& line : league_problems) std::cerr << "skuleven: league: " << line << "\n";
  bool league_left_out = !config.League.empty() && !run.league;
  if (league_left_out) std::cerr << "skuleven: league: no packet is read or sent today\n";
  std::ostream nowhere(nullptr);  // a stream with no buffer drops what it is given
  try {
    // Held to the end: the sysop's tool changes nothing while the run runs.
    platform::RunLock run_lock;
    run_lock.Hold();
    std::ostream& shown = options.quiet ? nowhere : std::cout;
    daily::RunConsole console(shown, !options.quiet && isatty(STDOUT_FILENO) == 1);
    daily::RunDailyMaintenance(options.bulletin, run, console);
    if (!run.WebProblem.empty()) {
      std::cerr << "skuleven: the web page in " << run.WebDir << " was not written: " << run.WebProblem
                << "; the rest of the daily run is done\n";
      return 1;
    }
  } catch (const platform::Failure& failure) {
    std::cerr << "skuleven: " << failure.what() << " (error " << failure.number() << " at " << failure.location()
              << "); the daily run did not finish\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "skuleven: " << error.what() << "; the daily run did not finish\n";
    return 1;
  }
  return league_left_out ? 1 : 0;
}
