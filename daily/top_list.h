#pragma once

#include <string>

#include "daily/daily_run.h"
#include "daily/most_wanted.h"
#include "daily/ranking.h"
#include "daily/task_plan.h"

namespace daily {

// Whether the hall of fame moves on by a day, as task 4 does once a day, or
// is read as it stands.
enum class Hall { kNextDay, kAsItStands };

// The ten most wanted as the player file stands, for the lists that follow
// task 4 in a run (the league's packet, the web page): the places task 4
// read, or its lists written again, as the run writes no player record
// after them; read now when neither was.
TopTen RunTopTen(DailyRun& run);
// The same places with their names and scores, no more than there are players.
const std::vector<RankEntry>& RunFirstTen(DailyRun& run);

// Task 4: ranks every player by goods and writes TENMOST, moves TOPSKUL on by
// a day, writes the plain bulletin `bulletin` and the colour one `bulletin`
// + "G", and SKULBRAG from the sysop's SKULPERM; with no players the lists
// have no names. An empty `bulletin` writes no bulletins and leaves a note
// saying so.
// Every file is written whole in place of the old one.
TaskPlan PlanTopList(DailyRun& run, const std::string& bulletin, Hall hall_day);
void TopListTask(DailyRun& run, const std::string& bulletin);
// The same lists written again on a day whose task 4 is done, from the
// players as they stand and TOPSKUL as it is, so that a bulletin added or
// renamed since appears at once; TOPSKUL itself is left alone.
void TopListsAgain(DailyRun& run, const std::string& bulletin);

}  // namespace daily
