// The daily maintenance run: `skuleven BULLETIN` in the door directory.
#include <unistd.h>

#include <ctime>
#include <exception>
#include <iostream>
#include <random>
#include <string>

#include "daily/daily_run.h"
#include "daily/run_console.h"
#include "platform/clock_system.h"
#include "platform/data_io.h"
#include "platform/failure.h"
#include "platform/run_lock.h"
#include "platform/seeded_random.h"
#include "platform/site_config.h"

namespace {

std::uint64_t Seed(std::uint64_t configured) {
  if (configured != 0) return configured;
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device() ^ static_cast<std::uint64_t>(std::time(nullptr));
}

}  // namespace

int main(int argc, char** argv) {
  std::string bulletin = argc > 1 ? argv[1] : "";
  if (argc > 2) std::cerr << "skuleven: only the first word names the bulletin; the rest is ignored\n";
  platform::SiteConfig config = platform::LoadSiteConfig(platform::SystemDataIo(), std::cerr);
  platform::SystemClock clock;
  platform::SeededRandom random(Seed(config.RandomSeed));
  daily::DailyRun run(platform::SystemDataIo(), clock, random);
  try {
    // Held to the end: the sysop's tool changes nothing while the run runs.
    platform::RunLock run_lock;
    run_lock.Hold();
    daily::RunConsole console(std::cout, isatty(STDOUT_FILENO) == 1);
    daily::RunDailyMaintenance(bulletin, run, console);
  } catch (const platform::Failure& failure) {
    std::cerr << "skuleven: " << failure.what() << " (error " << failure.number() << " at " << failure.location()
              << "); the daily run did not finish\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "skuleven: " << error.what() << "; the daily run did not finish\n";
    return 1;
  }
  return 0;
}
