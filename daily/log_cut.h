#pragma once

#include <cstddef>
#include <string>

#include "platform/data_io.h"

namespace daily {

constexpr size_t kKeptLogLines = 500;
constexpr char kLogCopyName[] = "SKUL____.QQQ";

struct LogCut {
  bool found = false;  // the log existed
  bool cut = false;    // it held more lines than kept and was replaced by its last ones
};

// Cuts the text file `log` to its last `keep` lines (each written back with
// CR LF) by writing them to a file of its own named after `copy`, flushing
// that to disk and renaming it over `log`, so the log is never missing and a
// failure leaves it whole. A log of `keep` lines or fewer, or a missing one,
// is not touched. Only the kept lines are read, found from the end: the
// log's length does not matter; `keep` is at least 1. The caller holds whatever lock
// keeps writers out.
LogCut CutLog(platform::DataIo& io, const std::string& log, const std::string& copy, size_t keep = kKeptLogLines);

}  // namespace daily
