#pragma once

// The scripted callers the door benchmarks play: keys typed ahead, so that
// the door never waits for a round trip through the benchmark.

#include <string>
#include <vector>

#include "bench/measure.h"

namespace bench {

// The three start-up pauses (maker line, title, hall of fame).
inline const std::string kStartKeys = "\r\r\r";
// The Enter that answers the status screen after "found!".
inline const std::string kAfterFound = "\r";

// The door in `dir` with its drop file.
inline Child Door(const std::string& build, const std::string& dir) {
  Child c;
  c.argv = {build + "/skulkton", "PCBOARD.SYS"};
  c.dir = dir;
  return c;
}

// The answers to the user list's More prompts: it shows 17 entries on its
// first page and 22 on each later one, and asks after every full page.
inline int UserListPrompts(int players) { return players < 17 ? 0 : 1 + (players - 17) / 22; }

// Players in a door directory.
int PlayersIn(const std::string& dir);

}  // namespace bench
