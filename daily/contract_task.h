#pragma once

#include <string>

#include "daily/daily_run.h"
#include "daily/task_plan.h"

namespace daily {

// Where the contracts wait while the run carries them out, so that contracts
// hired meanwhile go to a fresh JUMPLIST for the next run.
constexpr char kContractsWorkName[] = "JUMPLIST.RUN";

// One theft of up to `amount` from the stored victim record `raw`, as a
// merge of the change made on the decoded record would leave it: the cash
// there is goes (none from a victim in debt) and the names are freed of
// spaces. Returns what was taken.
float RobStored(std::string& raw, int amount);
// Task 2: every contract of JUMPLIST in order, each taking its amount from
// the victim's Cash (never below 0) and making a news story; then the
// contracts are deleted. JUMPLIST is first taken aside, so that contracts
// hired meanwhile wait for the next run; contracts a run that died left
// taken aside before its journal held them go first, in a plan of their
// own. A contract naming a record the player file does not hold, or a
// mercenary other than 1 to 5, is skipped with a note. A missing JUMPLIST
// is left behind empty. Each plan is made as it goes to the journal, and
// then done. The day's contracts are done together with the task the run
// holds (task 1), whose players' changes their plan carries: a victim is
// robbed of what the loans left him, and the player file is rewritten once.
void ContractTask(DailyRun& run);

}  // namespace daily
