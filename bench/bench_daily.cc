// The daily run on a copy of a door directory, against a program that
// reads every input once and writes every record the run changes once.
// Every run gets a fresh copy, made outside the timing.
//
//   bench_daily DOOR_DIR...

#include <cstdio>

#include "bench/measure.h"

int main(int argc, char** argv) {
  std::string build = bench::BuildDir(argv[0]);
  int rounds = bench::Rounds(5);
  for (int i = 1; i < argc; ++i) {
    std::string dir = argv[i];
    std::string work = dir + ".run";
    auto fresh = [&] { bench::Shell("rm -rf '" + work + "' && cp -r '" + dir + "' '" + work + "'"); };
    bench::Child run;
    run.argv = {build + "/skuleven", "SKULBLT"};
    run.dir = work;
    bench::Child floor;
    floor.argv = {build + "/bench/floors", "daily"};
    floor.dir = work;
    bench::Pair pair = bench::RunPaired("daily", run, floor, rounds, fresh);
    bench::PrintPair("Daily run (" + dir + ")", "skuleven", "read every input once, write every change once", pair);
    bench::Shell("rm -rf '" + work + "'");
  }
  return 0;
}
