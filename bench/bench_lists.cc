// The long listings shown non-stop to a pipe: the user list, the
// happenings since a date long past, and the whole log ("a"). The door is
// timed as a whole process, from its start to the closing pause after the
// listing, against the listing's floor (bench/floors.cc): a program that
// reads the file the listing shows through one 64 KB buffer and then copies
// the door's bytes of it to the same kind of reader, 64 KB at a time.
//
//   bench_lists DOOR_DIR...

#include <cstdio>
#include <fstream>

#include "bench/door_paths.h"
#include "bench/measure.h"

namespace {

struct Listing {
  const char* name;
  std::string keys;     // typed at the street prompt
  const char* records;  // the file it shows
};

void Measure(const std::string& build, const std::string& dir, const Listing& listing, int rounds) {
  bench::Child door = bench::Door(build, dir);
  door.steps = {{"", bench::kStartKeys}, {" found!", ""}, {"continue? ", bench::kAfterFound},
                {"Command? ", listing.keys}};
  door.mark = "continue? ";
  door.keep_output = true;
  // One call first, for the bytes the floor writes.
  bench::Run probe = bench::RunChild(door);
  size_t from = probe.output.find("Command? ", probe.output.find(" found!"));
  size_t to = probe.output.find("continue? ", from);
  std::string shown = probe.output.substr(from + 9, to + 10 - (from + 9));
  std::string file = dir + "/.listing";
  std::ofstream(file, std::ios::binary) << shown;
  door.keep_output = false;
  bench::Child floor;
  floor.argv = {build + "/bench/floors", "listing", listing.records, file};
  floor.dir = dir;
  bench::Pair pair = bench::RunPaired(listing.name, door, floor, rounds);
  char bytes[64];
  std::snprintf(bytes, sizeof bytes, "%.2f MB", static_cast<double>(shown.size()) / 1048576.0);
  bench::PrintPair(std::string(listing.name) + ", " + std::to_string(bench::PlayersIn(dir)) + " players, " + bytes +
                       " shown (" + dir + ")",
                   "door, start to closing pause", std::string("floors listing ") + listing.records, pair);
  std::remove(file.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::string build = bench::BuildDir(argv[0]);
  int rounds = bench::Rounds(5);
  for (int i = 1; i < argc; ++i) {
    std::string dir = argv[i];
    int prompts = bench::UserListPrompts(bench::PlayersIn(dir));
    Listing listings[] = {
        {"User list", "o\r" + std::string(static_cast<size_t>(prompts), '\r'), "SKULUSER"},
        {"Happenings since a date", "n\r01-01-1980\rns\r", "SKULKTON.LOG"},
        {"Happenings, all", "n\ra\rns\r", "SKULKTON.LOG"},
    };
    for (const Listing& listing : listings) Measure(build, dir, listing, rounds);
  }
  return 0;
}
