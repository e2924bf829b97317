#pragma once

// Whole-process measurements for the benchmarks: a command run as a child
// with pipes on its standard input and output, timed from outside, its
// peak resident set from the system's own accounting.

#include <functional>
#include <string>
#include <vector>

namespace bench {

// One finished run of a child.
struct Run {
  double wall_ms = 0;    // from start to the mark (or to the exit)
  double cpu_ms = 0;     // user + system of the whole process
  long max_rss_kb = 0;   // peak resident set of the whole process
  std::string output;    // everything it wrote on standard output
  int exit_code = -1;
};

// A step of a scripted call: wait until `expect` has appeared in the output
// (after what earlier steps matched), then send `send`. An empty `expect`
// sends at once.
struct Step {
  std::string expect;
  std::string send;
};

struct Child {
  std::vector<std::string> argv;
  std::string dir;                 // working directory; "" = the current one
  std::vector<std::string> env;    // NAME=value set for the command alone
  std::vector<Step> steps;         // the caller's part
  std::string mark;                // wall time stops when this appears ("" = at exit)
                                   // after the last step's match
  bool mark_from_last_step = false;  // wall time starts at the last step's send
  bool hang_up_at_mark = true;     // close the child's input once the mark is seen
                                   // (with no mark: once the steps are done)
  bool mark_first_output = false;  // wall time stops at the first byte written
  bool keep_output = false;
};

// Runs the child to its end. The caller's part is played as the output
// arrives; once the steps are done and the mark has been seen (or there is
// none), the child's input is closed: the caller hangs up.
Run RunChild(const Child& child);

// Order statistics of a list of figures.
struct Spread {
  double min = 0, median = 0, max = 0;
};
Spread SpreadOf(std::vector<double> values);

// Runs `a` and `b` in turn, `rounds` times after one warm-up each, and
// prints wall and CPU time and peak memory of both, with the ratio a/b
// taken pair by pair. `prepare` (when set) runs before every run, outside
// the timing (a fresh copy of a directory the command changes).
struct Pair {
  std::vector<Run> a, b;
};
Pair RunPaired(const std::string& title, const Child& a, const Child& b, int rounds,
               const std::function<void()>& prepare = nullptr);
void PrintPair(const std::string& title, const std::string& a_name, const std::string& b_name, const Pair& pair);
// The same for one command alone.
std::vector<Run> RunRepeated(const Child& a, int rounds, const std::function<void()>& prepare = nullptr);
void PrintRuns(const std::string& title, const std::vector<Run>& runs);

// Rounds from BENCH_ROUNDS, else `fallback`.
int Rounds(int fallback);
// A command's output run through a shell, for preparing directories.
void Shell(const std::string& command);
// The directory of this program's own build tree (where skulkton is); also
// finds the launcher every command is started through. Call it first.
std::string BuildDir(const char* argv0);

}  // namespace bench
