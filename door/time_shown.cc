#include "door/time_shown.h"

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
  SendText(s, Color::kWhite, "{");
  SendText(s, Color::kGreen, SignedText(s.time.MinutesLeft()) + " min.");
  SendText(s, Color::kWhite, " left } ");
}

std::string TimeOfDayWord(const std::string& clock_text) {
  if (clock_text > "18:00:00") return "evening";
  if (clock_text > "12:00:00") return "afternoon";
  if (clock_text < "12:00:00") return "morning";
  return "afternoon";  // noon exactly: the first minute of the afternoon
}

}  // namespace door
