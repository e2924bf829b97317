#pragma once

#include "door/session.h"

namespace programs {

// The night's work for a door directory with no scheduler (DailyRun = auto
// in SKULKTON.CFG): the first caller of a new day runs today's daily run in
// the door, under the daily run's lock, before the opening screens, and
// sees one line with a dot per task. A caller who comes while another node
// runs it waits for the lock with the same line, and finds it done. A run
// that died half-way is finished from its journal, as skuleven would; a
// skuleven from cron afterwards repeats nothing. Does nothing with
// DailyRun = cron.
void CatchUpTheNight(door::Session& s);

}  // namespace programs
