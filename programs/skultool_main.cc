// skultool: the sysop's tool, run in the door directory.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "daily/task_commit.h"
#include "platform/data_io.h"
#include "platform/door_directory.h"
#include "platform/failure.h"
#include "platform/run_lock.h"
#include "admin/league_commands.h"
#include "admin/tool_commands.h"
#include "platform/clock_system.h"
#include "platform/site_config.h"
#include "records/league_packet.h"
#include "door/program.h"

namespace {

// Turns the sysop's command line into one admin call and an exit status. main enters the folder
// given by --dir, answers --version and --help, and turns away a folder that holds no game before
// Run picks the admin function. A command that Changes names must first get the run lock and have
// a killed run's records finished; the others go straight to Run. Status 2 means a wrong call or
// folder, 1 a held lock or an exception, and otherwise the admin function's own result comes back.
constexpr char kUsage[] =
    "usage: skultool list\n"
    "       skultool show PLAYER\n"
    "       skultool set PLAYER FIELD VALUE\n"
    "       skultool check [--repair]\n"
    "       skultool new-game --yes\n"
    "       skultool league-key FILE\n"
    "       skultool league\n"
    "       skultool --help | --version\n"
    "PLAYER is a record number or a name. Run it in the door directory, or give\n"
    "--dir DIR (or -d DIR) to work in DIR.\n";

// Needs at least one argument, which main has made sure of. It goes by the shape of the call only:
// new-game without --yes takes the lock too, and Run then refuses it.
bool Changes(const std::vector<std::string>& args) {
  return args[0] == "set" || args[0] == "new-game" || (args[0] == "check" && args.size() == 2);
}

// Each command is matched by its word and its exact argument count, so a wrong count, such as show
// without a player, falls through to the usage text and status 2.
int Run(const std::vector<std::string>& args) {
  platform::DataIo& io = platform::SystemDataIo();
  const std::string& command = args[0];
  if (command == "list" && args.size() == 1) return admin::ListPlayers(io, std::cout, std::cerr);
  if (command == "show" && args.size() == 2) return admin::ShowPlayer(io, args[1], std::cout, std::cerr);
  if (command == "set" && args.size() == 4) {
    return admin::ChangeField(io, args[1], args[2], args[3], std::cout, std::cerr);
  }
  if (command == "check" && (args.size() == 1 || (args.size() == 2 && args[1] == "--repair"))) {
    // Two arguments can only mean that --repair was given, so the count serves as the repair flag.
    return admin::CheckFiles(io, args.size() == 2, std::cout);
  }
  if (command == "league-key" || command == "league") {
    std::vector<std::string> warnings;
    platform::SiteConfig site = platform::LoadSiteConfig(io, warnings);
    for (const std::string& warning : warnings) std::cerr << warning << "\n";
    if (command == "league-key" && args.size() == 2) return admin::MakeLeagueKey(io, site, args[1], std::cout, std::cerr);
    if (command == "league" && args.size() == 1) {
      platform::SystemClock clock;
      return admin::ShowLeague(io, site, records::DayNumber(clock.Today()), std::cout, std::cerr);
    }
  }
  if (command == "new-game" && args.size() == 2 && args[1] == "--yes") {
    int status = admin::RemoveGameFiles(io, std::cout);
    std::cout << "A new game starts with the next caller. Run the daily program (skuleven BULLETIN) now, so that"
                 " the lists, the news and the hall of fame are the new game's.\n";
    return status;
  }
  // Reached by every new-game call that is not exactly new-game --yes, so a further word after
  // --yes removes nothing either.
  if (command == "new-game") {
    std::cerr << "skultool new-game removes every player, house, contract, the hall of fame and the log"
                 " (SKULPERM and SKULKTON.CFG stay); give --yes to do it\n";
    return 2;
  }
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string problem;
  // Comes first because the steps below take args[0] for the command and check the working folder.
  if (!platform::EnterDirOption(args, problem)) {
    std::cerr << "skultool: " << problem << "\n";
    return 2;
  }
  // Answered ahead of the folder check, so version and help work anywhere.
  if (!args.empty() && args[0] == "--version") {
    std::cout << "skultool (" << door::ProgramTitle << ") " << door::ProgramVersion << "\n";
    return 0;
  }
  // A bare call is an error: usage on standard error, status 2. Asking for help puts it on
  // standard output with status 0.
  if (args.empty() || args[0] == "--help") {
    (args.empty() ? std::cerr : std::cout) << kUsage;
    return args.empty() ? 2 : 0;
  }
  std::string missing = platform::DoorDirectoryProblem(platform::WorkingFolder());
  if (!missing.empty()) {
    std::cerr << "skultool: " << missing << "\n";
    return 2;
  }
  try {
    if (!Changes(args)) return Run(args);
    // Held until the change is done, so the daily run waits for it.
    platform::RunLock run_lock;
    // Gives up when the lock is taken, where skuleven itself uses Hold.
    if (!run_lock.TryHold()) {
      std::cerr << "skultool: the daily run is running; nothing was changed. Try again when it has ended.\n";
      return 1;
    }
    // What a killed run was rewriting is finished first: its rerun would
    // write those records again, over the change.
    daily::FinishBegunRecords(platform::SystemDataIo());
    return Run(args);
  } catch (const platform::Failure& failure) {
    std::cerr << "skultool: " << failure.what() << " (error " << failure.number() << ")\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "skultool: " << error.what() << "\n";
    return 1;
  }
}
