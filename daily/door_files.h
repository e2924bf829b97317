#pragma once

#include <optional>
#include <string>
#include <vector>

namespace daily {

// Files of the door directory that are read or written whole. Text files end
// their lines with CR LF. Failures to read or write throw platform::Failure
// with the errno.

// The bytes of `name`; nothing when the file does not exist.
std::optional<std::string> ReadFileBytes(const std::string& name);

// Writes `bytes` at byte `offset` of `name` (created when missing), keeping
// the rest of the file.
void WriteFileBytesAt(const std::string& name, long offset, const std::string& bytes);

// The lines of `name` without their ends (LF or CR LF; a last line without
// an end counts too); nothing when the file does not exist.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& name);

// Creates `name` anew with `lines`.
void WriteTextFile(const std::string& name, const std::vector<std::string>& lines);

// Adds `lines` at the end of `name`, creating it when missing.
void AppendTextLines(const std::string& name, const std::vector<std::string>& lines);

// The lines joined, each followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

// Splits text into lines as ReadTextLines does.
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace daily
