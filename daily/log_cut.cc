#include "daily/log_cut.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "daily/door_files.h"
#include "platform/replace_file.h"
#include "platform/text_lines.h"

namespace daily {
namespace {

constexpr size_t kChunk = 65536;

// Where the last `keep` lines begin, found by reading back from the end;
// -1 when the file holds `keep` lines or fewer. A line ends at LF, and a
// last line without one counts too.
off_t StartOfLastLines(platform::DataIo& io, const platform::DataHandle& in, size_t keep) {
  off_t at = io.Length(in);
  if (at == 0) return -1;
  // The LF that ends the last line is not the start of a kept line.
  size_t wanted = keep + (platform::ReadUpTo(io, in, 1, at - 1) == "\n" ? 1 : 0);
  size_t seen = 0;
  while (at > 0) {
    size_t size = static_cast<size_t>(std::min<off_t>(at, static_cast<off_t>(kChunk)));
    at -= static_cast<off_t>(size);
    std::string piece = platform::ReadUpTo(io, in, size, at);
    for (size_t i = piece.size(); i-- > 0;) {
      if (piece[i] == '\n' && ++seen == wanted) return at + static_cast<off_t>(i) + 1;
    }
  }
  return -1;
}

// The lines from `offset` to the end, at most the last `keep` of them.
std::vector<std::string> ReadLastLines(platform::DataIo& io, const platform::DataHandle& in, off_t offset,
                                       size_t keep) {
  std::string text;
  for (;;) {
    std::string piece = platform::ReadUpTo(io, in, kChunk, offset);
    offset += static_cast<off_t>(piece.size());
    text += piece;
    if (piece.size() < kChunk) break;
  }
  std::vector<std::string> lines = platform::SplitLines(text);
  if (lines.size() > keep) lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(keep));
  return lines;
}

}  // namespace

LogCut CutLog(platform::DataIo& io, const std::string& log, const std::string& copy, size_t keep) {
  LogCut result;
  platform::DataFile in(io, log, platform::OpenMode::kRead);
  if (!in.open()) return result;
  result.found = true;
  // Only the end of the log is read: the lines before the kept ones do not
  // matter, however many they are.
  off_t start = StartOfLastLines(io, in.handle(), keep);
  if (start < 0) return result;
  std::vector<std::string> lines = ReadLastLines(io, in.handle(), start, keep);
  in.Close();
  // The copy is a file of its own beside the log and replaces it whole.
  platform::TemporaryFile out(io, copy);
  platform::WriteAll(io, out.handle(), JoinLines(lines), 0);
  out.Keep(log);
  result.cut = true;
  return result;
}

}  // namespace daily
