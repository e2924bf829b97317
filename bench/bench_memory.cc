// The door's peak resident set on each path a caller can take through a
// large directory, the whole call from start to hang-up.
//
//   bench_memory DOOR_DIR [NEW_CALLER_DIR] [DOOR_PROGRAM]
//
// NEW_CALLER_DIR holds a drop file for a caller not yet in the player file;
// DOOR_PROGRAM another build of the door to measure in the same way.

#include <cstdio>

#include "bench/door_paths.h"
#include "bench/measure.h"

namespace {

struct Path {
  const char* name;
  std::string keys;  // typed at the street prompt; the caller hangs up at the next one
};

void Measure(const bench::Child& base, const Path& path) {
  bench::Child door = base;
  door.steps = {{"", bench::kStartKeys}, {" found!", ""}, {"continue? ", bench::kAfterFound},
                {"Command? ", path.keys}};
  door.mark = "Command? ";
  std::vector<bench::Run> runs = bench::RunRepeated(door, bench::Rounds(3));
  std::vector<double> rss;
  for (const bench::Run& r : runs) rss.push_back(static_cast<double>(r.max_rss_kb) / 1024.0);
  bench::Spread s = bench::SpreadOf(rss);
  std::printf("  %-28s peak RSS median %6.2f MB (min %.2f, max %.2f)\n", path.name, s.median, s.min, s.max);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::string build = bench::BuildDir(argv[0]);
  std::string dir = argv[1];
  bench::Child base = bench::Door(build, dir);
  if (argc > 3) base.argv[0] = argv[3];
  int prompts = bench::UserListPrompts(bench::PlayersIn(dir));
  std::printf("Door peak memory by path, %d players (%s, %s)\n", bench::PlayersIn(dir), dir.c_str(),
              base.argv[0].c_str());
  Path paths[] = {
      {"arrival and status", "s\r"},
      {"user list", "o\r" + std::string(static_cast<size_t>(prompts) + 1, '\r')},
      {"happenings since a date", "n\r01-01-1980\rns\r\r"},
      {"happenings, all", "n\ra\rns\r\r"},
      {"news", "r\r\r"},
      {"instructions", "i\rns\r\r"},
  };
  for (const Path& path : paths) Measure(base, path);
  if (argc > 2) {
    bench::Child fresh = bench::Door(build, argv[2]);
    if (argc > 3) fresh.argv[0] = argv[3];
    // Enter for every question and pause, up to the street.
    fresh.steps = {{"", bench::kStartKeys}, {"not found!", "\r\r\r\r\r\r"}};
    fresh.mark = "Command? ";
    // The call adds the new player: every run starts from the file as made.
    std::string players = std::string(argv[2]) + "/SKULUSER";
    bench::Shell("cp '" + players + "' '" + players + ".made'");
    std::vector<bench::Run> runs =
        bench::RunRepeated(fresh, bench::Rounds(3), [&] { bench::Shell("cp '" + players + ".made' '" + players + "'"); });
    bench::Shell("mv '" + players + ".made' '" + players + "'");
    std::printf("  %-28s peak RSS %6.2f MB\n", "new player's questions",
                static_cast<double>(runs.back().max_rss_kb) / 1024.0);
  }
  return 0;
}
