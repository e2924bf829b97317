#pragma once

#include <string>
#include <string_view>

#include "daily/daily_run.h"
#include "daily/journal.h"
#include "daily/task_plan.h"
#include "records/player_record.h"

namespace daily {

// The repossession order: a due loan takes the first of these the player has.
enum class Possession { kFurniture, kCar, kHouse, kBusiness, kAlarm, kMoney };

Possession PossessionToTake(const records::PlayerRecord& player);
// The word for it in the news ("furniture", ..., "burglar alarm", "money").
std::string_view PossessionWord(Possession taken);

// What one night did to one player record.
struct LoanNight {
  bool counted_down = false;  // an open loan lost a day
  bool repossessed = false;   // ... and fell due: `taken` is gone, the debt too
  Possession taken = Possession::kMoney;
};

// Passes one night over `player`: an open loan (days left and money owed)
// loses a day; one that reaches 0 days is settled by taking one possession,
// cancelling the debt and putting the player at the Loan Sharks. A player
// whose loan is open gets his names freed of spaces; one without an open
// loan is left as he is.
LoanNight PassNight(records::PlayerRecord& player);
// The same on the raw 70-byte record `raw`, as a merge of the decoded
// change would leave it: only the changed fields are rewritten, every other
// byte stays as stored.
LoanNight PassNight(std::string& raw);

// What task 1 will do, from the records as they stand: every open loan
// counted down by a day, the loans that fall due settled by taking one
// possession (a house freed in HOUSES), a story for each, and the day's
// Crime Lord: the players' changes, stories and log entries handed to
// `stream` as they are made, the rest put in `plan`.
void PlanRepossession(DailyRun& run, TaskPlan& plan, const PlanStream& stream);
// Task 1: the plan put in the journal and done.
void RepossessionTask(DailyRun& run);
// The same, held to be done with the contracts (ContractTask), whose plan
// carries its players' changes: the daily run's way.
void HoldRepossessionTask(DailyRun& run);

}  // namespace daily
