#pragma once

#include <string_view>

namespace platform {

// The register of trap sites: the location numbers a Failure carries, which
// the caller and the error log see. Each folder owns its ranges; a file
// takes a block of its folder's range and names its sites in an
// `enum TrapSite` of its own. tools/check_layers.sh fails on a site outside
// its folder's ranges and on a number given to two sites.
struct TrapRange {
  std::string_view folder;
  int first, last;
};

inline constexpr TrapRange kTrapRanges[] = {
    {"platform", 100, 999},    // the caller's line, the sysop's console and shell
    {"door", 1000, 1999},
    {"platform", 2000, 2098},  // DataIo
    {"tests", 2099, 2099},     // a failure FaultyDataIo was told to plan
    {"records", 2100, 2999},
    {"street", 3000, 3999},
    {"scenes", 4000, 4999},
    {"commerce", 5000, 5999},
    {"daily", 6000, 6999},
    {"programs", 7000, 7999},
    {"admin", 8000, 8999},
};

}  // namespace platform
