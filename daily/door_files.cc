#include "daily/door_files.h"

#include <cerrno>

#include "platform/failure.h"
#include "platform/text_lines.h"

namespace daily {
namespace {

enum TrapSite {
  kAppendStalled = 6011,
};

}  // namespace


std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::optional<std::string> ReadFileBytes(platform::DataIo& io, const std::string& name) {
  platform::DataFile file(io, name, platform::OpenMode::kRead);
  if (!file.open()) return std::nullopt;
  std::string bytes = platform::ReadWhole(io, file.handle());
  file.Close();
  return bytes;
}

void WriteFileStart(platform::DataIo& io, const std::string& name, const std::string& bytes) {
  platform::DataFile file(io, name, platform::OpenMode::kReadWrite);
  platform::WriteAll(io, file.handle(), bytes, 0);
  file.Close();
}

std::optional<std::vector<std::string>> ReadTextLines(platform::DataIo& io, const std::string& name) {
  std::optional<std::string> text = ReadFileBytes(io, name);
  if (!text) return std::nullopt;
  return platform::SplitLines(*text);
}

void WriteTextFile(platform::DataIo& io, const std::string& name, const std::vector<std::string>& lines) {
  platform::DataFile file(io, name, platform::OpenMode::kCreate);
  platform::WriteAll(io, file.handle(), JoinLines(lines), 0);
  file.Close();
}

void AppendBytes(platform::DataIo& io, const platform::DataHandle& file, std::string_view bytes) {
  while (!bytes.empty()) {
    size_t put = io.AppendSome(file, bytes);
    if (put == 0) throw platform::Failure(ENOSPC, kAppendStalled, file.name + ": append: no room");
    bytes.remove_prefix(put);
  }
}

}  // namespace daily
