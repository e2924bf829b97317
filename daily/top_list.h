#pragma once

#include <string>

#include "daily/daily_run.h"

namespace daily {

// Task 4: ranks every player by goods and writes TENMOST, moves TOPSKUL on by
// a day, writes the plain bulletin `bulletin` and the colour one `bulletin`
// + "G" (none when `bulletin` is empty, with a note), and SKULBRAG from the
// sysop's SKULPERM. With no players nothing is written.
void TopListTask(DailyRun& run, const std::string& bulletin);

}  // namespace daily
