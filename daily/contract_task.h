#pragma once

#include <string>

#include "daily/daily_run.h"

namespace daily {

// Where the contracts wait while the run carries them out, so that contracts
// hired meanwhile go to a fresh JUMPLIST for the next run.
constexpr char kContractsWorkName[] = "JUMPLIST.RUN";

// Task 2: carries out every contract of JUMPLIST in order, each taking its
// amount from the victim's Cash (never below 0) and making a news story,
// then deletes the contracts. A contract naming a record the player file
// does not hold, or a mercenary other than 1 to 5, is skipped with a note.
// Contracts left in the work file by a run that failed are carried out
// first. A missing JUMPLIST is left behind empty.
void ContractTask(DailyRun& run);

}  // namespace daily
