#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/data_io.h"

namespace daily {

// Files of the door directory that the run reads or writes whole, through
// the data seam. Text files end their lines with CR LF.

// The bytes of `name`; nothing when the file does not exist.
std::optional<std::string> ReadFileBytes(platform::DataIo& io, const std::string& name);

// The lines of `name` without their ends; nothing when it does not exist.
std::optional<std::vector<std::string>> ReadTextLines(platform::DataIo& io, const std::string& name);

// The lines joined, each followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace daily
