#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace daily {

// What skuleven's command line asks for.
struct RunOptions {
  std::string bulletin;  // the plain bulletin's file name
  bool quiet = false;    // -q: nothing on the console but errors
};

// Reads the words after the program name. --help and --version print on
// `out` and give 0; any other word starting with "-" is refused on `err`
// with 2. Those end the program before it touches anything; otherwise the
// result is empty and `options` says what to run. The first other word
// names the bulletin; more are reported on `err` and ignored.
std::optional<int> ReadRunOptions(const std::vector<std::string>& args, RunOptions& options, std::ostream& out,
                                  std::ostream& err);

}  // namespace daily
