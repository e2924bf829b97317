#pragma once

#include <string>

#include "daily/daily_run.h"
#include "daily/task_plan.h"

namespace daily {

// The league's exchange of the day, after the four tasks and the news
// check. First every packet in the inbound folder is read: one that holds
// moves its board's standing in LEAGUE.DAT on and is moved to done/, its
// stories going into the paper under "From around the league:"; any other
// is moved to bad/ with its reason in bad/REFUSED.LOG and the report. Then
// this board's own packet (its top ten, all-time Crime Lord and the day's
// stories) is put in each other member's box, and LEAGUE.DAT and the
// league bulletins `bulletin` + "L" and + "LG" are written whole.
TaskPlan PlanLeague(DailyRun& run, const std::string& bulletin);
void LeagueTask(DailyRun& run, const std::string& bulletin);

}  // namespace daily
