// Builds a large door directory for the benchmarks, the same every time for
// one seed: players, their houses, the day's contracts and a city log, the
// game's display files, a site setting with the caller on standard input
// and output, and PCBOARD.SYS for the last player in the file.
//
//   make_door_dir DIR [--players N] [--houses N] [--contracts N]
//                     [--log-lines N] [--seed N] [--new-caller]

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/caller_drop.h"
#include "records/field_codec.h"
#include "records/house_record.h"
#include "records/player_record.h"

namespace {

// A negative house count stands for "as many as there are players"; Parse puts the real number in
// once all arguments are read, so --houses may come before --players.
struct Options {
  std::string dir;
  int players = 32767, houses = -1, contracts = 5000;
  long log_lines = 1000000;
  unsigned long long seed = 1;
  bool new_caller = false;
};

constexpr const char* kFirstSyllables[] = {"Jo", "Ma", "Da", "Ro", "Sa", "Ke", "Li", "Ar", "Be", "Ca",
                                           "El", "Fi", "Ga", "Ha", "Ja", "Lu", "Mi", "No", "Pe", "Ti"};
constexpr const char* kMoreSyllables[] = {"hn", "ry", "vid", "bert", "rah", "vin", "sa", "thur", "th", "rl",
                                          "len", "ona", "ry", "nk", "ck", "cy", "ke", "ra", "ter", "na"};
constexpr const char* kLastNames[] = {"Smith", "Jones", "Miller", "Davis", "Garcia", "Wilson", "Moore", "Taylor",
                                      "Thomas", "White", "Harris", "Martin", "Clark", "Lewis", "Walker", "Hall",
                                      "Young", "King", "Wright", "Scott", "Green", "Baker", "Adams", "Nelson"};
constexpr const char* kEvents[] = {
    " was seen stealing a Waterbed from ", " was spotted stealing approximately $ 1200 from ",
    " bought a Mercy-Bends car.",          " played Dealer at baccarat and won $ 350.",
    " was stripped of all possessions except for $250 by police.",
};

// All random choices come from this one generator, so its order of use decides the output: one
// extra draw in MakePlayer shifts every later player, house, contract and log event.
class Draws {
 public:
  explicit Draws(unsigned long long seed) : gen_(seed) {}
  // Both ends are included: Upto(3) gives 0, 1, 2 or 3. n must not be negative.
  int Upto(int n) { return std::uniform_int_distribution<int>(0, n)(gen_); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(gen_) < p; }
  template <typename T, size_t N>
  const char* Pick(const T (&table)[N]) {
    // Upto includes its upper end, hence the last index and not the length.
    return table[Upto(static_cast<int>(N) - 1)];
  }

 private:
  std::mt19937_64 gen_;
};

// Local date as MM-DD-YYYY, always two digits for month and day: tm_mon 0, tm_mday 5 and tm_year
// 125 give "01-05-2025".
std::string DateText(std::time_t when) {
  std::tm tm{};
  localtime_r(&when, &tm);
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
  return text;
}

// Replaces the whole file. A failed open leaves the stream failed, so the one test after the write
// catches that too; either way the program ends with exit code 1.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "make_door_dir: cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

records::PlayerRecord MakePlayer(Draws& d, int n) {
  records::PlayerRecord p;
  p.FirstName = std::string(d.Pick(kFirstSyllables)) + d.Pick(kMoreSyllables);
  // A number keeps names apart, as real callers' are.
  p.LastName = std::string(d.Pick(kLastNames)) + std::to_string(n);
  p.Cash = static_cast<float>(d.Upto(50000));
  p.StopCard = 1 + d.Upto(8);
  p.Trait = 1 + d.Upto(4);
  p.MaxLoan = static_cast<float>(500 + d.Upto(500));
  // Zero comes up in about 42% of draws: 0.3 outright, plus a sixth of the other 0.7. A zero
  // HouseType matters later, as Houses then leaves that player's lot free.
  auto goods = [&] { return d.Chance(0.3) ? 0.0 : static_cast<double>(d.Upto(5)); };
  p.HouseType = goods();
  p.CarType = goods();
  p.BusinessType = goods();
  p.FurnitureType = goods();
  if (d.Chance(0.2)) {  // an open loan; a fifth of them fall due tonight
    p.LoanOwed = static_cast<float>(100 + d.Upto(20000));
    // The days stay within 1 to 9, since the daily floor in floors.cc reads them as a single
    // digit; a loan at 1 reaches 0 in the next daily run.
    p.LoanDaysLeft = d.Chance(0.2) ? 1 : 2 + d.Upto(7);
  }
  // Counted back from the present, 0 to 30 days, so this date follows the day of the run as well
  // as the seed.
  p.LastDateOn = DateText(std::time(nullptr) - 86400L * d.Upto(30));
  p.TimesCaught = d.Upto(60);
  p.HasAlarm = d.Chance(0.3) ? "Y" : "N";
  p.Location = 1 + d.Upto(13);
  p.Bullets = d.Upto(500);
  p.Grenades = d.Upto(50);
  p.SpareFlag = "Y";
  p.TurnsLeft = d.Upto(35);
  return p;
}

// Record n of the file is kept[n - 1]. Houses, Log and the drop file rely on that match, so the
// two must grow together.
std::string Players(Draws& d, int count, std::vector<records::PlayerRecord>& kept) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(count) * records::kPlayerRecordLength);
  for (int n = 1; n <= count; ++n) {
    kept.push_back(MakePlayer(d, n));
    bytes += records::EncodePlayer(kept.back());
  }
  return bytes;
}

std::string Houses(Draws& d, int count, const std::vector<records::PlayerRecord>& players) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(count) * records::kHouseRecordLength);
  for (int i = 0; i < count; ++i) {
    // Owners go round in file order: with 3 players and 5 houses, lots 4 and 5 fall to players 1
    // and 2 again. With fewer houses than players, the later players get no lot, whatever their
    // HouseType.
    int owner = players.empty() ? 0 : i % static_cast<int>(players.size());
    records::HouseRecord house = records::FreeLot();
    if (!players.empty() && players[static_cast<size_t>(owner)].HouseType > 0) {
      house.Name = "The hideout of " + std::to_string(owner + 1);
      house.Owner = owner + 1;
      // The count is drawn once, as the loop starts: 0 to 10 lines.
      for (int g = d.Upto(10); g > 0; --g) records::AddGraffiti(house, "Was here, " + std::to_string(d.Upto(99999)));
    }
    bytes += records::EncodeHouse(house);
  }
  return bytes;
}

std::string Contracts(Draws& d, int count, int players) {
  std::string bytes;
  // Without players there is no valid record number to draw, and Upto would be handed -1, so the
  // list stays empty.
  for (int i = 0; i < count && players > 0; ++i) {
    std::string record(5, ' ');
    // Victim first, then hirer, the order floors.cc reads them in. They are drawn independently,
    // so one player can be both, and a victim can have several contracts.
    records::PutWord(record, 0, 1 + d.Upto(players - 1));
    records::PutWord(record, 2, 1 + d.Upto(players - 1));
    record[4] = static_cast<char>('1' + d.Upto(4));
    bytes += record;
  }
  return bytes;
}

// Entries of three lines (empty, header, event), oldest first, over the
// last year up to now.
std::string Log(Draws& d, long lines, const std::vector<records::PlayerRecord>& players) {
  std::string text;
  // Rounded up, so that a count not divisible by three is still reached; the inner loop cuts the
  // last entry short. For 10 lines there are 4 entries, and the fourth gives only its empty line.
  long entries = (lines + 2) / 3;
  std::time_t now = std::time(nullptr), first = now - 365L * 86400;
  long written = 0;
  for (long e = 0; e < entries && written < lines; ++e) {
    // Spaces the entries evenly and strictly inside the year: three entries fall at a quarter, a
    // half and three quarters of it. Multiplying before dividing keeps the whole seconds.
    std::time_t when = first + static_cast<std::time_t>((now - first) * (e + 1) / (entries + 1));
    std::tm tm{};
    localtime_r(&when, &tm);
    char header[40];
    std::snprintf(header, sizeof header, "On %s at %02d:%02d:%02d -", DateText(when).c_str(), tm.tm_hour, tm.tm_min,
                  tm.tm_sec);
    std::string actor = players.empty() ? "Someone" : records::SpaceFreeName(players[e % players.size()]);
    std::string entry[3] = {"", header, actor + d.Pick(kEvents) + "Someone Else"};
    for (const std::string& line : entry) {
      if (written++ == lines) break;
      text += line + "\r\n";
    }
  }
  return text;
}

// A null caller gives a name that can't be in the file: every generated last name ends in its
// record number, and "Nobody" has no digits.
std::string Drop(const records::PlayerRecord* caller) {
  std::string first = caller ? records::SpaceFree(caller->FirstName) : "NEWCOMER";
  std::string last = caller ? records::SpaceFree(caller->LastName) : "Nobody";
  return bench::CallerDropFile(first, last, true, 7);
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument and moves i past it. A missing value or one that isn't a number
    // counts as 0, so a trailing --players asks for an empty player file.
    auto value = [&] { return i + 1 < argc ? std::atoll(argv[++i]) : 0; };
    if (arg == "--players") o.players = static_cast<int>(value());
    else if (arg == "--houses") o.houses = static_cast<int>(value());
    else if (arg == "--contracts") o.contracts = static_cast<int>(value());
    else if (arg == "--log-lines") o.log_lines = static_cast<long>(value());
    else if (arg == "--seed") o.seed = static_cast<unsigned long long>(value());
    else if (arg == "--new-caller") o.new_caller = true;
    else o.dir = arg;
  }
  // Record numbers are kept in 16-bit words that floors.cc reads as signed, so 32767 is the
  // highest a house or contract can refer to.
  if (o.dir.empty() || o.players < 0 || o.players > 32767) {
    std::fprintf(stderr, "usage: make_door_dir DIR [--players N<=32767] [--houses N] [--contracts N] "
                         "[--log-lines N] [--seed N] [--new-caller]\n");
    std::exit(2);
  }
  if (o.houses < 0) o.houses = o.players;
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  Options o = Parse(argc, argv);
  namespace fs = std::filesystem;
  fs::create_directories(o.dir);
  // The game's files are copied first, so a generated file of the same name replaces the copy.
  // Overwriting lets the same directory be built again.
  for (const auto& entry : fs::directory_iterator(BENCH_GAME_DIR)) {
    if (!entry.is_regular_file() || entry.path().filename().string()[0] == '.') continue;
    fs::copy_file(entry.path(), fs::path(o.dir) / entry.path().filename(), fs::copy_options::overwrite_existing);
  }
  Draws d(o.seed);
  std::vector<records::PlayerRecord> players;
  std::string dir = o.dir + "/";
  // Must come before the other generated files: it fills `players`, which the houses, the log and
  // the drop file read.
  WriteFile(dir + "SKULUSER", Players(d, o.players, players));
  WriteFile(dir + "HOUSES", Houses(d, o.houses, players));
  WriteFile(dir + "JUMPLIST", Contracts(d, o.contracts, o.players));
  WriteFile(dir + "SKULKTON.LOG", Log(d, o.log_lines, players));
  WriteFile(dir + "PCBOARD.SYS", Drop(o.new_caller || players.empty() ? nullptr : &players.back()));
  // The same seed goes into the site setting, so --seed governs both the data and the RandomSeed
  // line.
  WriteFile(dir + "SKULKTON.CFG", "COM1 = stdio\nLocalConsole = none\nRandomSeed = " + std::to_string(o.seed) +
                                      "\nDotDelayMs = 0\n");
  return 0;
}
