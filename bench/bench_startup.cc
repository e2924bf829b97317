// Start-up: the door from its start to the first byte the caller gets,
// against a C++ program that starts and ends.
//
//   bench_startup DOOR_DIR

#include "bench/door_paths.h"
#include "bench/measure.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::string build = bench::BuildDir(argv[0]);
  bench::Child door = bench::Door(build, argv[1]);
  door.mark_first_output = true;
  bench::Child empty;
  empty.argv = {build + "/bench/floors", "empty"};
  bench::PrintPair("Start-up (" + std::string(argv[1]) + ")", "door to its first byte", "an empty C++ program",
                   bench::RunPaired("startup", door, empty, bench::Rounds(9)));
  return 0;
}
