#include "door/time_check.h"

#include "door/exit_path.h"
#include "door/input.h"
#include "door/numbers.h"
#include "door/output.h"
#include "door/status_bar.h"

namespace door {
namespace {

constexpr double kKeyboardTimeoutSeconds = 300;
constexpr double kIdleWarningSeconds = 240;

struct Warning {
  double below_seconds;
  const char* text;
};

constexpr Warning kWarnings[] = {
    {301, "CAUTION: Auto return to BBS in (5) min.!"}, {241, "CAUTION: Auto return to BBS in (4) min.!"},
    {181, "CAUTION: Auto return to BBS in (3) min.!"}, {121, "CAUTION: Auto return to BBS in (2) min.!"},
    {61, "CAUTION: Auto return to BBS in (1) min.!"},  {1, "CAUTION: Auto return to BBS in (0) min.!"},
};

// Once a wait, a minute before the keyboard time-out; the prompt and what
// was typed so far are sent again below it.
void WarnIdleCaller(Session& s) {
  s.IdleWarnedAt = s.LastKeyTime;
  SendLine(s);
  SendLine(s, Color::kRed, "You have 60 seconds to press a key, or the city sends you home.");
  ResendPrompt(s);
}

}  // namespace

double SecondsBetween(double earlier, double later) {
  return earlier <= later ? later - earlier : (86400 - earlier) + later;
}

void CheckTime(Session& s) {
  s.InTimeCheck = true;
  struct Done {
    Session& s;
    ~Done() { s.InTimeCheck = false; }
  } done{s};
  UpdateClock(s);
  double now = platform::SecondsSinceMidnight(s.clock->Now());
  s.SecondsLeft -= SecondsBetween(s.LastTick, now);
  s.LastTick = now;

  double idle = SecondsBetween(s.LastKeyTime, now);
  if (idle > kKeyboardTimeoutSeconds) {
    SendEmptyLine(s);
    SendEmptyLine(s);
    s.BellNext = true;
    SendLine(s, Color::kRed, "Keyboard timeout!");
    SaveArrivedPlayer(s);
    ReturnToBoard(s);
  }
  if (s.InputWaiting && idle >= kIdleWarningSeconds && s.IdleWarnedAt != s.LastKeyTime) WarnIdleCaller(s);

  for (int stage = 1; stage <= 6; ++stage) {
    const Warning& warning = kWarnings[stage - 1];
    if (s.SecondsLeft < warning.below_seconds && s.WarningStage < stage) {
      s.WarningStage = stage;
      s.WarningPending = true;
      s.PendingWarning = warning.text;
    }
  }
  if (s.WarningPending && s.WarningStage == 5) ShowPendingWarning(s);
  if (s.WarningPending && s.WarningStage == 6) {
    ShowPendingWarning(s);
    SaveArrivedPlayer(s);
    ReturnToBoard(s);
  }
}

void CheckTimeWhileBusy(Session& s) {
  if (s.InTimeCheck || s.InSysopKey || s.Leaving || s.ExitStarted) return;
  CheckTime(s);
}

void ShowPendingWarning(Session& s) {
  if (!s.WarningPending) return;
  SendLine(s);
  s.BellNext = true;
  std::string warning = std::move(s.PendingWarning);
  s.PendingWarning.clear();
  s.WarningPending = false;
  SendLine(s, Color::kRed, warning);
}

void ShowTimeLeft(Session& s) {
  s.MinutesText = SignedText(RoundHalfEven(s.SecondsLeft / 60));
  SendText(s, Color::kWhite, "{");
  SendText(s, Color::kGreen, s.MinutesText + " min.");
  SendText(s, Color::kWhite, " left } ");
}

std::string TimeOfDayWord(const std::string& clock_text) {
  if (clock_text > "18:00:00") return "evening";
  if (clock_text > "12:00:00") return "afternoon";
  if (clock_text < "12:00:00") return "morning";
  return "afternoon";  // noon exactly: the first minute of the afternoon
}

}  // namespace door
