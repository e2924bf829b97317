// The arrival search: the door from its start to "found!" for the last
// player of the file, against a program that starts and reads the player
// file in one read.
//
//   bench_arrival DOOR_DIR...      (made by make_door_dir)

#include <cstdio>

#include "bench/door_paths.h"
#include "bench/measure.h"

int main(int argc, char** argv) {
  std::string build = bench::BuildDir(argv[0]);
  int rounds = bench::Rounds(9);
  for (int i = 1; i < argc; ++i) {
    std::string dir = argv[i];
    bench::Child door = bench::Door(build, dir);
    door.steps = {{"", bench::kStartKeys}};
    door.mark = " found!";
    bench::Child floor;
    floor.argv = {build + "/bench/floors", "read", "SKULUSER"};
    floor.dir = dir;
    bench::Pair pair = bench::RunPaired("arrival", door, floor, rounds);
    bench::PrintPair("Arrival search, " + std::to_string(bench::PlayersIn(dir)) + " players (" + dir + ")",
                     "door start to \"found!\"", "read SKULUSER in one read", pair);
  }
  return 0;
}
