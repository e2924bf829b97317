/*
 * Turns the time account into action: the clock is charged first, then the idle time is judged,
 * then the warnings, so that each decision uses the present moment. Both endings save the player
 * before ReturnToBoard, which ends the call.
 */
#include "door/time_check.h"

#include "door/exit_path.h"
#include "door/input.h"
#include "door/output.h"
#include "door/status_bar.h"

namespace door {
namespace {

constexpr double kKeyboardTimeoutSeconds = 300;
constexpr double kIdleWarningSeconds = 240;

// Once a wait, a minute before the keyboard time-out; the prompt and what
// was typed so far are sent again below it.
void WarnIdleCaller(Session& s) {
  s.time.MarkIdleWarned();
  SendLine(s);
  SendLine(s, Color::kRed, "You have 60 seconds to press a key, or the city sends you home.");
  ResendPrompt(s);
}

}  // namespace

void CheckTime(Session& s) {
  s.call.InTimeCheck = true;
  // Clears the flag on every way out, also when a call below leaves by an exception.
  struct Done {
    Session& s;
    ~Done() { s.call.InTimeCheck = false; }
  } done{s};
  UpdateClock(s);
  double now = platform::SecondsSinceMidnight(s.clock->Now());
  s.time.Charge(now);

  double idle = s.time.IdleSeconds(now);
  if (idle > kKeyboardTimeoutSeconds) {
    SendEmptyLine(s);
    SendEmptyLine(s);
    s.screen.BellNext = true;
    SendLine(s, Color::kRed, "Keyboard timeout!");
    SaveArrivedPlayer(s);
    ReturnToBoard(s);
  }
  if (s.input.InputWaiting && idle >= kIdleWarningSeconds && !s.time.IdleWarned()) WarnIdleCaller(s);

  int stage = s.time.ArmWarnings();
  // Stages 1 to 4 stay pending here, to be shown at a later key; stage 5 does not wait.
  if (s.time.WarningPending() && stage == 5) ShowPendingWarning(s);
  if (s.time.WarningPending() && stage == 6) {
    ShowPendingWarning(s);
    SaveArrivedPlayer(s);
    ReturnToBoard(s);
  }
}

void CheckTimeWhileBusy(Session& s) {
  if (!s.call.TimeMayRunOut() || s.keys.InSysopKey) return;
  CheckTime(s);
}

}  // namespace door
