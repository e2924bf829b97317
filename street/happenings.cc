#include "street/happenings.h"

#include <string.h>

#include <cstring>
#include <span>
#include <string>

#include "door/input.h"
#include "door/output.h"
#include "door/pager.h"
#include "door/text_file.h"
#include "platform/line_marks.h"
#include "platform/printable.h"
#include "platform/text_line_reader.h"
#include "records/event_log.h"
#include "records/number_text.h"

namespace street {
namespace {

using door::Color;

constexpr size_t kLinesPerDot = 20;

struct LooseDate {
  double month, day, year;
};

// The number of a run of digits, or -1 when some byte is no digit.
int DigitsValue(std::string_view text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

LooseDate ReadDate(std::string_view date) {
  // A date as the door writes it needs no general number reading: a log
  // has one in every entry.
  if (date.size() == 10) {
    int month = DigitsValue(date.substr(0, 2)), day = DigitsValue(date.substr(3, 2)),
        year = DigitsValue(date.substr(6, 4));
    if (month >= 0 && day >= 0 && year >= 0) return {static_cast<double>(month), static_cast<double>(day), static_cast<double>(year)};
  }
  return {records::LeadingNumber(records::Mid(date, 0, 2)), records::LeadingNumber(records::Mid(date, 3, 2)),
          records::LeadingNumber(records::Right(date, 4))};
}

bool OnOrAfter(const LooseDate& date, const LooseDate& filter) {
  if (date.year != filter.year) return date.year > filter.year;
  if (date.month != filter.month) return date.month > filter.month;
  return date.day >= filter.day;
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
  door::ShowPlainFile(s, records::kLogFileName, true);
}

// The first line of `lines` (whole lines) that matches.
struct Match {
  std::string_view text;   // its text, without its line end
  const char* after;       // the next line; the end of `lines` when none matched
  bool found = false;
};

// Only a line with a colon can match: the lines between are not looked at.
Match FirstMatch(std::span<const char> lines, const HappeningFilter& filter) {
  const char* at = lines.data();
  const char* end = at + lines.size();
  while (at < end) {
    auto* colon = static_cast<const char*>(std::memchr(at, ':', static_cast<size_t>(end - at)));
    if (colon == nullptr) break;
    auto* before = static_cast<const char*>(memrchr(at, '\n', static_cast<size_t>(colon - at)));
    const char* line = before != nullptr ? before + 1 : at;
    auto* line_end = static_cast<const char*>(std::memchr(colon, '\n', static_cast<size_t>(end - colon)));
    const char* after = line_end != nullptr ? line_end + 1 : end;
    std::string_view text(line, static_cast<size_t>((line_end != nullptr ? line_end : end) - line));
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (filter.Matches(text)) return {text, after, true};
    at = after;
  }
  return {{}, end};
}

// Reads on to the first line that matches, with a red dot for every 20
// lines read on the way, that one among them; false when none does.
bool Search(door::Session& s, platform::TextLineReader& lines, const HappeningFilter& filter, std::string& first) {
  door::SendText(s, Color::kRed, "Searching ...");
  size_t since_dot = 0;
  for (std::span<char> run; lines.NextLines(run);) {
    Match match = FirstMatch(run, filter);
    const char* end = run.data() + run.size();
    // Every line ends in an LF but the file's last.
    size_t read = platform::CountLineEnds(run.data(), static_cast<size_t>(match.after - run.data()));
    if (match.after == end && end[-1] != '\n') ++read;
    for (since_dot += read; since_dot >= kLinesPerDot; since_dot -= kLinesPerDot) door::SendText(s, Color::kRed, ".");
    if (match.found) {
      first = match.text;
      lines.GiveBack(static_cast<size_t>(end - match.after));
      return true;
    }
  }
  return false;
}

// The matching line and every line after it, as they are read.
void ListFrom(door::Session& s, platform::TextLineReader& lines, const std::string& first) {
  door::SendEmptyLine(s);
  door::SendEmptyLine(s);
  // The log may have been written by another program or by hand.
  door::SendLine(s, Color::kCyan, platform::WithoutControlBytes(first));
  door::Pager pager(s, door::Pager::kHonoured, 2);
  door::SendTextLines(s, lines, pager, true, false);
}

}  // namespace

bool HappeningMatches(std::string_view line, std::string_view filter) { return HappeningFilter(filter).Matches(line); }

HappeningFilter::HappeningFilter(std::string_view filter) {
  LooseDate date = ReadDate(filter);
  month_ = date.month;
  day_ = date.day;
  year_ = date.year;
  auto whole = [](double value, double below) { return value >= 0 && value < below && value == static_cast<int>(value); };
  if (whole(month_, 100) && whole(day_, 100) && whole(year_, 10000)) {
    key_ = static_cast<int>(year_) * 10000 + static_cast<int>(month_) * 100 + static_cast<int>(day_);
  }
}

bool HappeningFilter::Matches(std::string_view line) const {
  if (line.find(':') == std::string_view::npos) return false;
  if (key_ >= 0 && line.size() >= 13) {
    // "On mm-dd-yyyy": compared as one number, as (year, month, day) would be.
    int month = DigitsValue(line.substr(3, 2)), day = DigitsValue(line.substr(6, 2)), year = DigitsValue(line.substr(9, 4));
    if (month >= 0 && day >= 0 && year >= 0) return year * 10000 + month * 100 + day >= key_;
  }
  return OnOrAfter(ReadDate(records::Mid(line, 3, 10)), {month_, day_, year_});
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
  // The log is read as it is shown, so a log of any length costs the
  // same memory.
  platform::DataFile file(g.io, records::kLogFileName, platform::OpenMode::kRead);
  platform::TextLineReader lines(g.io, file.handle());
  std::string first;
  if (!Search(s, lines, HappeningFilter(filter), first)) {
    door::SendEmptyLine(s);
    door::SendEmptyLine(s);
    door::SendCentered(s, Color::kBlue, "No evil doing went on during or after the date you specified!");
  } else {
    ListFrom(s, lines, first);
  }
  file.Close();
  door::PauseForEnter(s);
  return Next::kStreetTop;
}

}  // namespace street
