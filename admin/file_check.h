#pragma once

#include <string>
#include <vector>

#include "platform/data_io.h"

namespace admin {

// What a check of the door directory's data files found.
struct CheckReport {
  std::vector<std::string> problems;  // one line each, naming file and record
  // The mended copy of each damaged file, by the file's name.
  std::vector<std::pair<std::string, std::string>> mended;
};

// Checks every data file in the current directory: lengths that are no
// whole number of records, player fields outside what the game gives them,
// houses owned by no player, contracts naming no player. Reads only.
CheckReport CheckDataFiles(platform::DataIo& io);

}  // namespace admin
