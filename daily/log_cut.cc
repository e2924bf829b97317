#include "daily/log_cut.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/replace_file.h"

namespace daily {
namespace {

constexpr size_t kChunk = 65536;

// The last lines of a stream, oldest first.
class LastLines {
 public:
  explicit LastLines(size_t keep) : ring_(keep) {}
  void Add(std::string line) {
    ring_[static_cast<size_t>(count_ % static_cast<long long>(ring_.size()))] = std::move(line);
    ++count_;
  }
  long long count() const { return count_; }
  template <typename Sink>
  void ForEach(Sink sink) const {
    size_t size = ring_.size();
    size_t first = static_cast<size_t>(count_ % static_cast<long long>(size));
    for (size_t k = 0; k < size; ++k) sink(ring_[(first + k) % size]);
  }

 private:
  std::vector<std::string> ring_;
  long long count_ = 0;
};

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

// Reads the lines from `offset` on.
void ReadLines(platform::DataIo& io, const platform::DataHandle& in, off_t offset, LastLines& lines) {
  std::string partial;
  char buffer[kChunk];
  for (;;) {
    size_t got = io.ReadSome(in, buffer, sizeof buffer, offset);
    if (got == 0) break;
    offset += static_cast<off_t>(got);
    for (size_t start = 0; start < got;) {
      const void* found = std::memchr(buffer + start, '\n', got - start);
      if (found == nullptr) {
        partial.append(buffer + start, got - start);
        break;
      }
      size_t end = static_cast<size_t>(static_cast<const char*>(found) - buffer);
      partial.append(buffer + start, end - start);
      if (!partial.empty() && partial.back() == '\r') partial.pop_back();
      lines.Add(std::move(partial));
      partial.clear();
      start = end + 1;
    }
  }
  if (!partial.empty()) {
    if (partial.back() == '\r') partial.pop_back();
    lines.Add(std::move(partial));
  }
}

// The copy is a file of its own beside the log and replaces it whole.
void WriteCopy(platform::DataIo& io, const LastLines& lines, const std::string& copy, const std::string& log) {
  platform::TemporaryFile out(io, copy);
  std::string pending;
  off_t offset = 0;
  auto flush = [&] {
    platform::WriteAll(io, out.handle(), pending, offset);
    offset += static_cast<off_t>(pending.size());
    pending.clear();
  };
  lines.ForEach([&](const std::string& line) {
    pending += line;
    pending += "\r\n";
    if (pending.size() >= kChunk) flush();
  });
  flush();
  out.Keep(log);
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
  LastLines lines(keep);
  ReadLines(io, in.handle(), start, lines);
  in.Close();
  WriteCopy(io, lines, copy, log);
  result.cut = true;
  return result;
}

}  // namespace daily
