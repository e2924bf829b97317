#pragma once

#include <string>
#include <vector>

namespace platform {

// Runs `program` (a path, no shell) with `args` in directory `dir`, its
// output on ours, and waits for it. Returns its exit status, or -1 when it
// could not be started or was killed.
int RunAndWait(const std::string& program, const std::vector<std::string>& args, const std::string& dir);

}  // namespace platform
