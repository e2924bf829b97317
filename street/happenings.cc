#include "street/happenings.h"

#include <string>
#include <vector>

#include "door/input.h"
#include "door/output.h"
#include "door/text_file.h"
#include "platform/text_lines.h"
#include "records/event_log.h"
#include "records/number_text.h"

namespace street {
namespace {

using door::Color;

constexpr int kLinesPerDot = 20;

struct LooseDate {
  double month, day, year;
};

LooseDate ReadDate(std::string_view date) {
  return {records::LeadingNumber(records::Mid(date, 0, 2)), records::LeadingNumber(records::Mid(date, 3, 2)),
          records::LeadingNumber(records::Right(date, 4))};
}

bool OnOrAfter(const LooseDate& date, const LooseDate& filter) {
  if (date.year != filter.year) return date.year > filter.year;
  if (date.month != filter.month) return date.month > filter.month;
  return date.day >= filter.day;
}

// The log's lines without their line ends; none when there is no log yet.
std::vector<std::string> ReadLog(platform::DataIo& io) {
  platform::DataFile file(io, records::kLogFileName, platform::OpenMode::kRead);
  if (!file.open()) return {};
  std::string text = platform::ReadWhole(io, file.handle());
  file.Close();
  return platform::SplitLines(text);
}

// The whole log, or only the closing pause while nobody has written one.
void ShowWholeLog(Game& g) {
  door::Session& s = g.session;
  {
    platform::DataFile probe(g.io, records::kLogFileName, platform::OpenMode::kRead);
    if (!probe.open()) {
      door::PauseForEnter(s);
      return;
    }
  }
  door::ShowFile(s, records::kLogFileName, true);
}

// The index of the first line that matches, with a red dot for every 20
// lines read on the way; lines.size() when none does.
size_t Search(door::Session& s, const std::vector<std::string>& lines, const std::string& filter) {
  door::SendText(s, Color::kRed, "Searching ...");
  int since_dot = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (++since_dot == kLinesPerDot) {
      door::SendText(s, Color::kRed, ".");
      since_dot = 0;
    }
    if (HappeningMatches(lines[i], filter)) return i;
  }
  return lines.size();
}

void ListFrom(door::Session& s, const std::vector<std::string>& lines, size_t first) {
  door::SendEmptyLine(s);
  door::SendEmptyLine(s);
  door::SendLine(s, Color::kCyan, lines[first]);
  s.LineCount = 2;
  for (size_t i = first + 1; i < lines.size(); ++i) {
    if (!door::SendPagedLine(s, lines[i])) break;
  }
  s.StopDisplay = false;
}

}  // namespace

bool HappeningMatches(std::string_view line, std::string_view filter) {
  if (line.find(':') == std::string_view::npos) return false;
  return OnOrAfter(ReadDate(records::Mid(line, 3, 10)), ReadDate(filter));
}

Next HappeningsViewer(Game& g) {
  door::Session& s = g.session;
  door::SendEmptyLine(s);
  std::string typed =
      door::AskWithDefault(s, Color::kYellow, "Happenings since (mm-dd-yyyy), (A)ll, ", "=" + g.Player.LastDateOn + "? ");
  std::string filter = typed.empty() ? g.Player.LastDateOn : typed;
  door::NewScreen(s);
  if (filter == "a") {
    ShowWholeLog(g);
    return Next::kStreetTop;
  }
  std::vector<std::string> lines = ReadLog(g.io);
  s.LineCount = 0;
  s.NonStop = false;
  s.StopDisplay = false;
  size_t first = Search(s, lines, filter);
  if (first == lines.size()) {
    door::SendEmptyLine(s);
    door::SendEmptyLine(s);
    door::SendCentered(s, Color::kBlue, "No evil doing went on during or after the date you specified!");
  } else {
    ListFrom(s, lines, first);
  }
  door::PauseForEnter(s);
  return Next::kStreetTop;
}

}  // namespace street
