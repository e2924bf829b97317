#include "door/time_shown.h"

#include <algorithm>
#include <string_view>

#include "door/numbers.h"
#include "door/output.h"

namespace door {

void ShowPendingWarning(Session& s) {
  if (!s.time.WarningPending()) return;
  SendLine(s);
  s.screen.BellNext = true;
  SendLine(s, Color::kRed, s.time.TakeWarning());
}

void ShowTimeLeft(Session& s) {
  // Made on the stack: a paged listing shows it at every page.
  constexpr std::string_view kUnit = " min.";
  char minutes[kSignedTextMost + kUnit.size()];
  char* end = PutSignedText(minutes, s.time.MinutesLeft());
  end = std::copy(kUnit.begin(), kUnit.end(), end);
  const ColoredText pieces[] = {{Color::kWhite, "{"},
                                {Color::kGreen, std::string_view(minutes, static_cast<size_t>(end - minutes))},
                                {Color::kWhite, " left } "}};
  SendColoredText(s, pieces);
}

std::string TimeOfDayWord(const std::string& clock_text) {
  if (clock_text > "18:00:00") return "evening";
  if (clock_text > "12:00:00") return "afternoon";
  if (clock_text < "12:00:00") return "morning";
  return "afternoon";  // noon exactly: the first minute of the afternoon
}

}  // namespace door
