#include "programs/night_shift.h"

#include <ostream>

#include "daily/daily_run.h"
#include "daily/run_console.h"
#include "door/carrier.h"
#include "door/output.h"
#include "platform/run_lock.h"

namespace programs {
namespace {

// How often a caller waiting for another node's run looks at the lock.
constexpr int kLockLookMs = 250;

}  // namespace

void CatchUpTheNight(door::Session& s) {
  if (s.site.DailyRun != "auto" || !daily::DayStillToRun(*s.io, *s.clock)) return;
  door::SendEmptyLine(s);
  door::SendText(s, door::Color::kWhite, "The night shift is still at work ...");
  door::FlushOutput(s);
  platform::RunLock lock;
  while (!lock.TryHold()) {
    door::Delay(s, kLockLookMs);
    door::CheckCarrier(s);
  }
  if (daily::DayStillToRun(*s.io, *s.clock)) {
    daily::DailyRun run(*s.io, *s.clock, *s.random);
    run.BoardName = s.site.BoardName;
    run.WebDir = s.site.WebDir;
    run.League = s.site.League;
    run.TaskEnded = [&s] {
      door::SendText(s, ".");
      door::FlushOutput(s);
    };
    std::ostream nowhere(nullptr);  // the run's own report is for a console the caller has not got
    daily::RunConsole console(nowhere, false);
    daily::RunDailyMaintenance(s.site.Bulletin, run, console);
  }
  door::SendLine(s);
}

}  // namespace programs
