/*
 * Asks the caller at the end of each full page whether a listing goes on, and turns the typed
 * answer into a decision. A line sent through a Pager is counted, and the count that fills the
 * page leads by way of PageFull to MorePrompt, which keeps asking while the answer is the help
 * letter. PageFull keeps the result in flags that later counts look at first.
 */
#include "door/pager.h"

#include <array>
#include <cctype>
#include <string>

#include "door/input.h"
#include "door/output.h"
#include "door/time_shown.h"

namespace door {
namespace {

// Blanks are dropped as well as case, so " N S" is read as "ns". The cast to unsigned char is
// needed because std::tolower is undefined for negative values.
std::string Lower(const std::string& text) {
  std::string lower;
  for (char ch : text) {
    if (ch != ' ') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  return lower;
}

// A row of 80 back-space, blank, back-space: a prompt's whole line erased.
constexpr std::array<char, 240> kErasures = [] {
  std::array<char, 240> erasures{};
  for (size_t i = 0; i < erasures.size(); i += 3) {
    erasures[i] = '\b';
    erasures[i + 1] = ' ';
    erasures[i + 2] = '\b';
  }
  return erasures;
}();

void EraseBack(Session& s, size_t count) {
  if (ShowsLocally(s)) {
    platform::Console& console = *s.console;
    for (size_t i = 0; i < count; ++i) {
      console.MoveTo(console.Row(), console.Column() - 1);
      console.Print(" ");
      console.MoveTo(console.Row(), console.Column() - 1);
    }
  }
  // The table serves up to 240 / 3 = 80 columns without building a string; a longer line gets its
  // own.
  if (count <= kErasures.size() / 3) {
    SendToCaller(s, std::string_view(kErasures.data(), 3 * count));
    return;
  }
  std::string erase;
  erase.reserve(3 * count);
  for (size_t i = 0; i < count; ++i) erase.append("\b \b", 3);
  SendToCaller(s, erase);
}

void ShowMoreHelp(Session& s) {
  SendEmptyLine(s);
  SendLine(s, Color::kWhite, "\"N\" will end the text display.");
  SendLine(s, Color::kWhite, "\"NS\" will display text in non-stop mode.");
  SendLine(s, Color::kWhite, "(Enter) or \"Y\" will display another 22 lines of text before a pause.");
}

}  // namespace

MoreAnswer MorePrompt(Session& s) {
  for (;;) {
    SendEmptyLine(s);
    ShowTimeLeft(s);
    constexpr ColoredText kMore[] = {{Color::kYellow, "More: ("}, {Color::kRed, "H"}};
    SendColoredText(s, kMore);
    InPlaceAnswer typed = AskInPlace(s, Color::kYellow, ")elp? ");
    EraseBack(s, typed.columns);
    std::string answer = Lower(typed.text);
    if (answer == "n") return MoreAnswer::kStop;
    if (answer == "ns") return MoreAnswer::kNonStop;
    // Whatever is not a known answer goes on, a bare Enter included.
    if (answer != "h") return MoreAnswer::kGoOn;
    ShowMoreHelp(s);
  }
}

Pager::Pager(Session& s, NonStop non_stop, int lines_before, int page_lines)
    : s_(s), page_lines_(page_lines), honours_non_stop_(non_stop == kHonoured), lines_(lines_before) {}

bool Pager::PageFull() {
  MoreAnswer answer = MorePrompt(s_);
  // The count restarts at zero, so heading lines shorten the first page only.
  lines_ = 0;
  stopped_ = answer == MoreAnswer::kStop;
  // Where non-stop is not honoured, "ns" acts as a plain go-on and the next full page asks again.
  non_stop_ = answer == MoreAnswer::kNonStop && honours_non_stop_;
  return !stopped_;
}

bool Pager::SendLine(std::string_view line) {
  // The line goes out before it is counted, so a prompt comes below the line that filled the page.
  SendColoredLine(s_, {{Color::kCyan, line}});
  return Counted();
}

}  // namespace door
