#pragma once

#include <string>

#include "daily/daily_run.h"
#include "daily/most_wanted.h"
#include "daily/ranking.h"
#include "daily/task_plan.h"

namespace daily {

// Task 4: ranks every player by goods and writes TENMOST, moves TOPSKUL on by
// a day, writes the plain bulletin `bulletin` and the colour one `bulletin`
// + "G", and SKULBRAG from the sysop's SKULPERM. With no players nothing is
// written. An empty `bulletin` writes no bulletins and leaves a note saying
// so, with or without players.
// Every file is written whole in place of the old one.
// The ten most wanted as the player file stands now.
TopTen CurrentTopTen(platform::DataIo& io);
// The same places with their names and scores, no more than there are players.
std::vector<RankEntry> CurrentFirstTen(platform::DataIo& io);

TaskPlan PlanTopList(DailyRun& run, const std::string& bulletin);
void TopListTask(DailyRun& run, const std::string& bulletin);

}  // namespace daily
