/*
 * Reads door files whole and converts between text and lines, with ReadTextLines built on
 * ReadFileBytes.
 */
#include "daily/door_files.h"

#include "platform/text_lines.h"

namespace daily {

std::string JoinLines(const std::vector<std::string>& lines) {
  size_t size = 0;
  // The 2 is for CR LF: "ab" and "" need 4 + 2 = 6 bytes.
  for (const std::string& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::optional<std::string> ReadFileBytes(platform::DataIo& io, const std::string& name) {
  platform::DataFile file(io, name, platform::OpenMode::kRead);
  // A missing file gives nullopt, while an empty one gives an empty string, so callers can tell
  // them apart.
  if (!file.open()) return std::nullopt;
  std::string bytes = platform::ReadWhole(io, file.handle());
  file.Close();
  return bytes;
}

std::optional<std::vector<std::string>> ReadTextLines(platform::DataIo& io, const std::string& name) {
  std::optional<std::string> text = ReadFileBytes(io, name);
  if (!text) return std::nullopt;
  return platform::SplitLines(*text);
}

}  // namespace daily
