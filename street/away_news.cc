#include "street/away_news.h"

#include <cctype>

#include "door/input.h"
#include "door/output.h"
#include "platform/printable.h"
#include "platform/text_line_reader.h"
#include "records/event_log.h"
#include "records/player_record.h"
#include "street/happenings.h"

namespace street {
namespace {

using door::Color;

constexpr std::size_t kShownEntries = 20;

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

}  // namespace

std::vector<std::string> EntriesNaming(platform::DataIo& io, std::string_view since, std::string_view name,
                                       std::string_view caller_name) {
  std::vector<std::string> found;
  if (name.empty()) return found;
  platform::DataFile file(io, records::kLogFileName, platform::OpenMode::kRead);
  if (!file.open()) return found;
  platform::TextLineReader lines(io, file.handle());
  std::string own = std::string(caller_name) + " ";
  bool dated = false;  // the line before was the header of an entry of the days asked
  for (std::string line; lines.Next(line);) {
    if (dated && Names(line, name) && !(caller_name.size() > 0 && line.starts_with(own))) found.push_back(line);
    dated = HappeningMatches(line, since);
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
