#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_io.h"

namespace daily {

// Files of the door directory that the run reads or writes whole, through
// the data seam. Text files end their lines with CR LF.

// The bytes of `name`; nothing when the file does not exist.
std::optional<std::string> ReadFileBytes(platform::DataIo& io, const std::string& name);

// Writes `bytes` at the start of `name` (created when missing), keeping
// whatever the file holds beyond them.
void WriteFileStart(platform::DataIo& io, const std::string& name, const std::string& bytes);

// The lines of `name` without their ends; nothing when it does not exist.
std::optional<std::vector<std::string>> ReadTextLines(platform::DataIo& io, const std::string& name);

// Creates `name` anew with `lines`.
void WriteTextFile(platform::DataIo& io, const std::string& name, const std::vector<std::string>& lines);

// Adds all of `bytes` at the end of a file opened for appending.
void AppendBytes(platform::DataIo& io, const platform::DataHandle& file, std::string_view bytes);

// The lines joined, each followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace daily
