// The daily run on a copy of a door directory, against the least work that
// gives the same output and against the same done crash-safe (bench/floors.cc),
// each run in turn with the run; then the flushes each asks of the disk.
// Every run gets a fresh copy, made outside the timing.
//
//   bench_daily DOOR_DIR...
//   bench_daily --alone DOOR_DIR...   the run alone: its peak memory and flushes

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bench/measure.h"

namespace {

// fsync and fdatasync calls of one run of `command`, counted by the
// library bench/count_flushes.cc loaded into it.
std::string Flushes(const std::string& build, bench::Child command, const std::function<void()>& fresh) {
  std::string counts = command.dir + ".flushes";
  command.env = {"LD_PRELOAD=" + build + "/bench/libcount_flushes.so", "BENCH_FLUSHES=" + counts};
  fresh();
  bench::RunChild(command);
  int fsyncs = -1, fdatasyncs = -1;
  std::ifstream(counts) >> fsyncs >> fdatasyncs;
  std::remove(counts.c_str());
  return std::to_string(fsyncs) + " fsync + " + std::to_string(fdatasyncs) + " fdatasync";
}

}  // namespace

int main(int argc, char** argv) {
  std::string build = bench::BuildDir(argv[0]);
  int first = 1;
  bool alone = argc > 1 && std::string(argv[1]) == "--alone";
  if (alone) ++first;
  int rounds = bench::Rounds(alone ? 3 : 5);
  for (int i = first; i < argc; ++i) {
    // Absolute, since each command runs inside its copy and the flush counts
    // are written next to it.
    std::string dir = std::filesystem::absolute(argv[i]).lexically_normal().string();
    std::string work = dir + ".run";
    auto fresh = [&] { bench::Shell("rm -rf '" + work + "' && cp -r '" + dir + "' '" + work + "'"); };
    bench::Child run;
    run.argv = {build + "/skuleven", "SKULBLT"};
    run.dir = work;
    if (alone) {
      bench::PrintRuns("Daily run alone (" + dir + ")", bench::RunRepeated(run, rounds, fresh));
      std::printf("  flushes: %s\n", Flushes(build, run, fresh).c_str());
      bench::Shell("rm -rf '" + work + "'");
      continue;
    }
    bench::Child least, safe;
    least.argv = {build + "/bench/floors", "daily-least"};
    safe.argv = {build + "/bench/floors", "daily-safe"};
    least.dir = safe.dir = work;
    bench::PrintPair("Daily run (" + dir + ") against the least work", "skuleven", "floors daily-least",
                     bench::RunPaired("daily", run, least, rounds, fresh));
    bench::PrintPair("Daily run (" + dir + ") against the crash-safe floor", "skuleven", "floors daily-safe",
                     bench::RunPaired("daily", run, safe, rounds, fresh));
    std::printf("  flushes: skuleven %s; crash-safe floor %s\n", Flushes(build, run, fresh).c_str(),
                Flushes(build, safe, fresh).c_str());
    std::fflush(stdout);
    bench::Shell("rm -rf '" + work + "'");
  }
  return 0;
}
