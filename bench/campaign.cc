// The reliability campaign: real doors, 32 at once, play baccarat against
// each other's stored records with one bet for all, while the daily run
// goes through the day beside them.
//
//   campaign [--money N] [--kill N] [--kills-per-round N] [--doors N]
//            [--visits N] [--think MS] [--seed N] [--keep DIR]
//
// Money rounds start the daily run once, mid-way, and check that every
// player's cash is what he started with plus what his own screen and his
// opponents' screens say he won and lost: no money made, none lost.
// Kill rounds give the run contracts on players whose doors are playing,
// kill it (SIGKILL) at a random point, run it again a second later, and
// let it finish at last: every victim must be short by his contracts'
// amounts, each taken once. A broken promise is printed with every player
// it touched, and the campaign exits with status 1 after its last round.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/caller_drop.h"
#include "bench/campaign_daily.h"
#include "bench/campaign_doors.h"
#include "bench/campaign_ledger.h"
#include "records/contract_record.h"
#include "records/player_record.h"

namespace {

namespace fs = std::filesystem;
using campaign::DailyRun;
using campaign::Door;
using campaign::Step;

struct Options {
  int money_rounds = 3, kill_rounds = 3, kills_per_round = 2;
  int doors = 32, visits = 10, rounds_per_visit = 3, bet = 100, think_ms = 100;
  unsigned seed = 1;
  std::string keep;  // where the rounds' directories stay; a temporary folder when empty
};

// Four stored players who never call, besides the callers: few enough that
// the casino's list of opponents fits one page.
constexpr int kStoredOnly = 4;
constexpr float kStartCash = 1000000;
constexpr float kLoan = 5000;
constexpr int kLoanDays = 5;

std::string Today() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[40];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
  return text;
}

std::string LastName(int player) {
  char name[16];
  std::snprintf(name, sizeof name, "No%02d", player);
  return name;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Players 1 to `callers` call; a few with an open loan that the daily run
// counts down (it changes their records while the doors change their cash).
std::vector<records::PlayerRecord> Players(int callers) {
  std::vector<records::PlayerRecord> players;
  for (int n = 1; n <= callers + kStoredOnly; ++n) {
    records::PlayerRecord p{.FirstName = "PLAYER", .LastName = LastName(n), .Cash = kStartCash,
                            .StopCard = static_cast<double>(1 + n % 9), .Trait = static_cast<double>(1 + n % 5),
                            .MaxLoan = 1000, .LastDateOn = Today(), .Location = 1, .TurnsLeft = 35};
    if (n % 5 == 0) {
      p.LoanOwed = kLoan;
      p.LoanDaysLeft = kLoanDays;
    }
    players.push_back(p);
  }
  return players;
}

std::string DropFile(int player) {
  return bench::CallerDropFile("PLAYER", LastName(player), false, static_cast<std::int16_t>(player));
}

// Whom caller `c` plays: the first half the stored players who never call,
// several to each; the second half the first half, whose own doors hold
// their records all the while.
int OpponentOf(int c, int callers) {
  int half = callers / 2;
  return c <= half ? callers + 1 + (c - 1) % kStoredOnly : c - half;
}

std::vector<Step> Script(const Options& o, int opponent) {
  std::vector<Step> steps;
  auto street = [&](const std::string& then) { steps.push_back({"In The Street Command? ", then, true}); };
  street("e\r");
  for (int visit = 0; visit < o.visits; ++visit) {
    steps.push_back({"Choose your opponent's number ", std::to_string(opponent) + "\r", true});
    for (int round = 0; round < o.rounds_per_visit; ++round) {
      steps.push_back({"Place your bet now", std::to_string(o.bet) + "\r"});
      steps.push_back({"Take another (third) card ", "\r"});
      steps.push_back({"to continue? ", "\r"});
    }
    steps.push_back({"Place your bet now", "\r"});
    steps.push_back({"casino now ", "y\r"});
    street(visit + 1 < o.visits ? "e\r" : "q\r");
  }
  steps.push_back({"Returning to the BBS ...", ""});
  return steps;
}

// The directory of one round: the supplied game, the players, a drop file
// per node, and `contracts` for the daily run.
void MakeDoorDir(const fs::path& dir, const Options& o, unsigned seed,
                 const std::vector<records::Contract>& contracts) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(CAMPAIGN_GAME_DIR, dir, fs::copy_options::recursive);
  std::string users;
  for (const records::PlayerRecord& p : Players(o.doors)) users += records::EncodePlayer(p);
  Write(dir / "SKULUSER", users);
  // One seed for every node: the same cards, so that equal changes meet in
  // the record merge.
  Write(dir / "SKULKTON.CFG", "COM1 = stdio\nLocalConsole = none\nRandomSeed = " + std::to_string(seed) +
                                  "\nDotDelayMs = 0\n");
  std::string jumplist;
  for (const records::Contract& c : contracts) jumplist += records::EncodeContract(c);
  if (!contracts.empty()) Write(dir / "JUMPLIST", jumplist);
  for (int c = 1; c <= o.doors; ++c) {
    fs::create_directories(dir / ("node" + std::to_string(c)));
    Write(dir / ("node" + std::to_string(c)) / "PCBOARD.SYS", DropFile(c));
  }
}

std::vector<Door> Doors(const Options& o, const std::string& build, const fs::path& dir) {
  std::vector<Door> doors(static_cast<size_t>(o.doors));
  for (int c = 1; c <= o.doors; ++c) {
    Door& door = doors[static_cast<size_t>(c - 1)];
    fs::path node = dir / ("node" + std::to_string(c));
    door.argv = {build + "/skulkton", (node / "PCBOARD.SYS").string(), "/N"};
    door.errors = (node / "errors.out").string();
    door.steps = Script(o, OpponentOf(c, o.doors));
  }
  return doors;
}

// Keeps every door's screen beside its drop file (its errors are there
// already), for a look afterwards.
void CheckDoorsEnded(const std::vector<Door>& doors, const fs::path& dir) {
  for (size_t i = 0; i < doors.size(); ++i) {
    const Door& d = doors[i];
    Write(dir / ("node" + std::to_string(i + 1)) / "screen.out", d.sent);
    if (!WIFEXITED(d.status) || WEXITSTATUS(d.status) != 0 || d.step != d.steps.size())
      throw std::runtime_error("door " + std::to_string(i + 1) + " ended before its script did; it last sent:\n" +
                               d.sent.substr(d.sent.size() > 400 ? d.sent.size() - 400 : 0) + "\nits errors:\n" +
                               Read(d.errors));
  }
}

// What is wrong with the files themselves; "" when nothing.
std::string RecordsBroken(const fs::path& dir, const std::string& build, int players) {
  std::string users = Read(dir / "SKULUSER");
  if (users.size() != static_cast<size_t>(players) * records::kPlayerRecordLength)
    return "SKULUSER holds " + std::to_string(users.size()) + " bytes, not " + std::to_string(players) + " records\n";
  std::string check = build + "/skultool --dir '" + dir.string() + "' check > '" + dir.string() + "/check.out' 2>&1";
  if (std::system(check.c_str()) != 0) return "skultool check finds a fault:\n" + Read(dir / "check.out");
  if (fs::exists(dir / "DoorErro.rs!") && fs::file_size(dir / "DoorErro.rs!") > 0)
    return "a door trapped an error:\n" + Read(dir / "DoorErro.rs!");
  return "";
}

// A round's end as the screens, the paper and the files tell it.
struct Count {
  campaign::Played played;
  campaign::Taken taken;
  int contract_lines = 0;
  double stolen = 0;
  campaign::Money money;
  std::string broken;  // "" when every promise held
};

Count CountRound(const Options& o, const std::string& build, const fs::path& dir, const std::vector<Door>& doors,
                 size_t contracts, int reruns) {
  CheckDoorsEnded(doors, dir);
  std::vector<campaign::Seat> seats;
  std::map<std::string, int> numbers;
  for (int n = 1; n <= o.doors + kStoredOnly; ++n) numbers["PLAYER " + LastName(n)] = n;
  for (int c = 1; c <= o.doors; ++c) {
    int opponent = OpponentOf(c, o.doors);
    seats.push_back({c, opponent, "PLAYER " + LastName(opponent)});
  }
  Count count;
  count.played = campaign::WhatTheScreensSay(doors, seats, o.bet, o.visits * o.rounds_per_visit);
  count.taken = campaign::WhatThePaperSays(Read(dir / "SKULNEWS"), numbers, count.contract_lines);
  for (const auto& [victim, amounts] : count.taken)
    for (double amount : amounts) count.stolen += amount;
  if (count.contract_lines != static_cast<int>(contracts))
    count.broken += "the paper tells of " + std::to_string(count.contract_lines) + " contracts carried out, not " +
                    std::to_string(contracts) + "\n";
  if (fs::exists(dir / "JUMPLIST") && fs::file_size(dir / "JUMPLIST") != 0)
    count.broken += "JUMPLIST still holds contracts after the last run\n";
  std::string records = RecordsBroken(dir, build, o.doors + kStoredOnly);
  count.broken += records;
  if (records.empty())
    count.money = campaign::CheckMoney(Players(o.doors), Read(dir / "SKULUSER"), count.played, count.taken, reruns);
  if (!count.money.faults.empty())
    count.broken += "money made or lost, or a loan counted wrong:\n" + count.money.faults;
  return count;
}

void Report(const fs::path& dir, const std::string& broken) {
  if (!broken.empty()) std::printf("BROKEN in %s:\n%s", dir.c_str(), broken.c_str());
  std::fflush(stdout);
}

// The campaign's figures over all its rounds.
struct Totals {
  int money_rounds = 0, kill_rounds = 0, broken_rounds = 0;
  int tables = 0;                     // baccarat rounds played
  int kills = 0, killed = 0;          // daily runs meant to be killed, and those still running then
  int robbed_rounds = 0, robbed = 0;  // kill rounds with a victim robbed again, and such victims
  double made = 0, lost = 0;

  void Add(const Count& count) {
    tables += count.played.won + count.played.lost + count.played.ties;
    made += count.money.made;
    lost += count.money.lost;
    robbed += count.money.robbed_twice;
    robbed_rounds += count.money.robbed_twice > 0 ? 1 : 0;
    broken_rounds += count.broken.empty() ? 0 : 1;
  }
};

// The contracts of a kill round: one or two on each of the first half's
// callers, whose doors play all the while; amounts far below their cash, so
// that nothing is cut at 0.
std::vector<records::Contract> Contracts(const Options& o) {
  std::vector<records::Contract> contracts;
  int half = o.doors / 2;
  for (int i = 0; i < half + half / 2; ++i)
    contracts.push_back({.victim = 1 + i % half, .hirer = half + 1 + i % half, .mercenary = i % 2 ? '2' : '1'});
  return contracts;
}

// `run_ms` is set to how long the daily run took among the doors.
void MoneyRound(const Options& o, const std::string& build, int round, const fs::path& dir, unsigned seed,
                double& run_ms, std::mt19937& draws, Totals& totals) {
  MakeDoorDir(dir, o, seed, {});
  std::vector<Door> doors = Doors(o, build, dir);
  DailyRun run(build + "/skuleven", dir, dir / "skuleven.out");
  double started_at = -1, ended_at = 0;
  campaign::StartDoors(doors, dir.string());
  campaign::PlayDoors(doors, o.think_ms, draws, [&](double ms) {
    if (started_at < 0 && campaign::StepsDone(doors) >= 0.5) {
      run.Start();
      started_at = ms;
    }
    run.Running();  // so that its end is timed when it comes
    ended_at = ms;
  });
  if (started_at < 0) throw std::runtime_error("the doors ended before the daily run was started");
  std::string broken;
  if (int code = run.Finish(); code != 0)
    broken += "the daily run failed (" + std::to_string(code) + "):\n" + Read(dir / "skuleven.out");
  run_ms = run.LastMs();
  Count count = CountRound(o, build, dir, doors, 0, 0);
  count.broken = broken + count.broken;
  ++totals.money_rounds;
  totals.Add(count);
  const campaign::Played& p = count.played;
  std::printf("money round %d (seed %u): %d doors, %d rounds of $%d (%d won, %d lost, %d tied) in %.1f s, the "
              "daily run started at %.1f s and took %.0f ms: money made $%.0f, lost $%.0f\n",
              round, seed, o.doors, p.won + p.lost + p.ties, o.bet, p.won, p.lost, p.ties, ended_at / 1000,
              started_at / 1000, run.LastMs(), count.money.made, count.money.lost);
  Report(dir, count.broken);
}

// How long a whole daily run takes alone on a fresh copy of the round's
// directory.
double WholeRunMs(const std::string& build, const fs::path& dir) {
  fs::path copy = dir.string() + ".whole";
  fs::remove_all(copy);
  fs::copy(dir, copy, fs::copy_options::recursive);
  DailyRun run(build + "/skuleven", copy, copy / "skuleven.out");
  run.Start();
  if (run.Finish() != 0) throw std::runtime_error("a whole daily run failed:\n" + Read(copy / "skuleven.out"));
  fs::remove_all(copy);
  return run.LastMs();
}

// `run_ms`: how long a whole daily run took among the doors (0: not known
// yet; then the time it takes alone).
void KillRound(const Options& o, const std::string& build, int round, const fs::path& dir, unsigned seed,
               double run_ms, std::mt19937& draws, Totals& totals) {
  std::vector<records::Contract> contracts = Contracts(o);
  MakeDoorDir(dir, o, seed, contracts);
  if (run_ms == 0) run_ms = WholeRunMs(build, dir);
  std::vector<Door> doors = Doors(o, build, dir);
  DailyRun run(build + "/skuleven", dir, dir / "skuleven.out");
  campaign::KillSchedule schedule(run, doors, o.kills_per_round, run_ms, draws);
  campaign::StartDoors(doors, dir.string());
  campaign::PlayDoors(doors, o.think_ms, draws, [&](double) { schedule.Tick(); });
  while (!schedule.Done()) {  // the doors are done before the run's life is
    schedule.Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::string broken;
  if (int code = run.Finish(); code != 0)
    broken += "the last daily run failed (" + std::to_string(code) + "):\n" + Read(dir / "skuleven.out");
  Count count = CountRound(o, build, dir, doors, contracts.size(), schedule.Tries());
  count.broken = broken + count.broken;
  ++totals.kill_rounds;
  totals.kills += schedule.Tries();
  totals.killed += schedule.Killed();
  totals.Add(count);
  std::printf("kill round %d (seed %u): runs killed after %s ms (a whole run %.0f ms), %d of %d while running, %d "
              "of %d reruns while doors played; %zu contracts took $%.0f; victims robbed more than once: %d; money "
              "made $%.0f, lost $%.0f\n",
              round, seed, schedule.KillTimes().c_str(), run_ms, schedule.Killed(), schedule.Tries(),
              schedule.RerunsWithDoors(), schedule.Tries(), contracts.size(), count.stolen,
              count.money.robbed_twice, count.money.made, count.money.lost);
  Report(dir, count.broken);
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : -1; };
    if (arg == "--money") o.money_rounds = value();
    else if (arg == "--kill") o.kill_rounds = value();
    else if (arg == "--kills-per-round") o.kills_per_round = value();
    else if (arg == "--doors") o.doors = value();
    else if (arg == "--visits") o.visits = value();
    else if (arg == "--think") o.think_ms = value();
    else if (arg == "--seed") o.seed = static_cast<unsigned>(value());
    else if (arg == "--keep" && i + 1 < argc) o.keep = argv[++i];
    else o.doors = -1;
  }
  // Beyond 34 doors the casino's list of opponents would take a second page;
  // each visit takes one of the day's 35 turns.
  if (o.doors < 2 || o.doors % 2 || o.doors > 34 || o.visits < 1 || o.visits > 35 || o.money_rounds < 0 ||
      o.kill_rounds < 0 || o.kills_per_round < 0 || o.think_ms < 0) {
    std::fprintf(stderr, "usage: campaign [--money N] [--kill N] [--kills-per-round N] [--doors EVEN<=34] "
                         "[--visits N<=35] [--think MS] [--seed N] [--keep DIR]\n");
    std::exit(2);
  }
  return o;
}

std::string BuildDir(const char* argv0) {
  fs::path self = fs::canonical(fs::path(argv0).is_absolute() ? fs::path(argv0) : fs::current_path() / argv0);
  return self.parent_path().parent_path().string();  // the campaign sits in <build>/bench
}

}  // namespace

int main(int argc, char** argv) {
  Options o = Parse(argc, argv);
  std::string build = BuildDir(argv[0]);
  fs::path root = o.keep;
  if (o.keep.empty()) root = fs::temp_directory_path() / ("campaign." + std::to_string(getpid()));
  std::mt19937 draws(o.seed);
  Totals totals;
  double run_ms = 0;
  try {
    for (int r = 1; r <= o.money_rounds; ++r) {
      fs::path dir = root / ("money" + std::to_string(r));
      MoneyRound(o, build, r, dir, o.seed + r - 1, run_ms, draws, totals);
    }
    for (int r = 1; r <= o.kill_rounds; ++r) {
      fs::path dir = root / ("kill" + std::to_string(r));
      KillRound(o, build, r, dir, o.seed + r - 1, run_ms, draws, totals);
    }
  } catch (const std::exception& error) {
    std::printf("the campaign could not go on: %s\n(its directories: %s)\n", error.what(), root.c_str());
    return 2;
  }
  const Totals& t = totals;
  std::printf("campaign: %d money and %d kill rounds of %d doors, %d baccarat rounds; %d of %d daily runs killed "
              "while running; money made $%.0f, lost $%.0f; victims robbed more than once: %d, in %d rounds\n",
              t.money_rounds, t.kill_rounds, o.doors, t.tables, t.killed, t.kills, t.made, t.lost, t.robbed,
              t.robbed_rounds);
  if (t.broken_rounds > 0) {
    std::printf("campaign: %d of %d rounds broke a promise (their directories: %s)\n", t.broken_rounds,
                t.money_rounds + t.kill_rounds, root.c_str());
    return 1;
  }
  if (o.keep.empty()) fs::remove_all(root);
  std::printf("campaign: every promise held\n");
  return 0;
}
