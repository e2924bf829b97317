#include "street/away_news.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <optional>

#include "door/input.h"
#include "door/output.h"
#include "platform/find_text.h"
#include "platform/printable.h"
#include "records/event_log.h"
#include "records/player_record.h"
#include "street/happenings.h"

namespace street {
namespace {

using door::Color;

constexpr std::size_t kShownEntries = 20;
constexpr std::size_t kPiece = 65536;

bool NamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// `name` stands on its own somewhere after the line's first word, so "Bob
// Lee" is not found in "Bob Leeds".
bool Names(std::string_view line, std::string_view name) {
  for (std::size_t at = line.find(name, 1); at != std::string_view::npos; at = line.find(name, at + 1)) {
    std::size_t end = at + name.size();
    if (line[at - 1] == ' ' && (end == line.size() || !NamePart(line[end]))) return true;
  }
  return false;
}

std::string_view WithoutCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// An entry's first line as the programs write it: "On MM-DD-YYYY at ...".
bool EntryHeader(std::string_view line) {
  return line.size() >= 17 && line.starts_with("On ") && line[5] == '-' && line[8] == '-' &&
         line.substr(13, 4) == " at ";
}

// Where the entries after the last one dated before `dated` begin. The log
// grows at its end in time order, so it is read back from there a piece at
// a time, and a long log costs only what its newest days hold. A log whose
// dates run backwards somewhere (edited, or a clock put back) is searched
// only after the last older entry.
off_t AfterLastOlderEntry(platform::DataIo& io, const platform::DataHandle& handle, const HappeningFilter& dated) {
  std::string buffer;
  std::string later;  // the start of the line the piece after began inside
  for (off_t at = io.Length(handle); at > 0;) {
    size_t size = static_cast<size_t>(std::min<off_t>(at, kPiece));
    at -= static_cast<off_t>(size);
    platform::ReadUpToInto(io, handle, size, at, buffer);
    if (buffer.size() < size) return 0;  // shorter than it was: search it all
    buffer += later;
    size_t first = 0;
    if (at != 0) {  // the piece's first line may have begun in the piece before
      first = buffer.find('\n');
      if (first == std::string::npos) {
        later = std::move(buffer);
        continue;
      }
      ++first;
    }
    std::optional<size_t> older;
    for (size_t start = first; start < buffer.size();) {
      size_t stop = std::min(buffer.find('\n', start), buffer.size());
      std::string_view line = WithoutCr(std::string_view(buffer).substr(start, stop - start));
      if (EntryHeader(line) && !dated.Matches(line)) older = start;
      start = stop + 1;
    }
    if (older) return at + static_cast<off_t>(*older);
    later = buffer.substr(0, first);
  }
  return 0;
}

}  // namespace

std::vector<std::string> EntriesNaming(platform::DataIo& io, std::string_view since, std::string_view name,
                                       std::string_view caller_name) {
  std::vector<std::string> found;
  if (name.empty() || name.find('\n') != std::string_view::npos) return found;
  platform::DataFile file(io, records::kLogFileName, platform::OpenMode::kRead);
  if (!file.open()) return found;
  const HappeningFilter dated(since);
  const std::string own = std::string(caller_name) + " ";
  // A log names a caller in a few of its lines: the name is searched for in
  // whole pieces of it and only the lines that hold it, and each one's line
  // before, are looked at. The buffer always begins with the line before
  // the first one not yet searched (or with the file's first line).
  // Left unfilled: only what is read into it is looked at.
  size_t capacity = 2 * kPiece;
  auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
  size_t held = 0, from = 0;
  off_t offset = AfterLastOlderEntry(io, file.handle(), dated);
  for (bool ended = false; !ended;) {
    if (capacity - held < kPiece) {
      auto larger = std::make_unique_for_overwrite<char[]>(2 * capacity);
      if (held > 0) std::memcpy(larger.get(), buffer.get(), held);
      buffer = std::move(larger);
      capacity *= 2;
    }
    size_t got = io.ReadSome(file.handle(), buffer.get() + held, kPiece, offset);
    offset += static_cast<off_t>(got);
    held += got;
    ended = got == 0;
    std::string_view text(buffer.get(), held);
    // Whole lines only, but for the last line of the file.
    size_t end = ended ? held : text.rfind('\n') + 1;
    if (end <= from) continue;
    text = text.substr(0, end);
    for (size_t at = from; at < end;) {
      size_t hit = platform::FindText(text, name, at);
      if (hit == std::string_view::npos) break;
      size_t start = text.rfind('\n', hit);
      start = start == std::string_view::npos ? 0 : start + 1;
      size_t stop = std::min(text.find('\n', start), end);
      at = stop + 1;
      std::string_view line = WithoutCr(text.substr(start, stop - start));
      if (start == 0 || !Names(line, name) || (!caller_name.empty() && line.starts_with(own))) continue;
      size_t before = start - 1 == 0 ? std::string_view::npos : text.rfind('\n', start - 2);
      before = before == std::string_view::npos ? 0 : before + 1;
      if (dated.Matches(WithoutCr(text.substr(before, start - 1 - before)))) found.emplace_back(line);
    }
    if (ended) break;
    size_t keep = end >= 2 ? text.rfind('\n', end - 2) : std::string_view::npos;
    keep = keep == std::string_view::npos ? 0 : keep + 1;
    if (held > keep) std::memmove(buffer.get(), buffer.get() + keep, held - keep);
    held -= keep;
    from = end - keep;
  }
  file.Close();
  return found;
}

void ShowWhileAway(Game& g) {
  door::Session& s = g.session;
  std::vector<std::string> entries =
      EntriesNaming(g.io, g.Player.LastDateOn, records::SpaceFreeName(g.Player), s.CallerName);
  if (entries.empty()) return;
  door::SendEmptyLine(s);
  door::SendLine(s, Color::kYellow, "While you were away:");
  door::SendEmptyLine(s);
  for (std::size_t i = 0; i < entries.size() && i < kShownEntries; ++i) {
    // The log may have been written by another program or by hand.
    door::SendLine(s, Color::kCyan, platform::WithoutControlBytes(entries[i]));
  }
  if (entries.size() > kShownEntries) {
    door::SendLine(s, Color::kMagenta,
                   "... and " + std::to_string(entries.size() - kShownEntries) + " more: see the news (N)");
  }
  door::PauseForEnter(s);
}

}  // namespace street
