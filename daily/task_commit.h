#pragma once

#include <functional>

#include "daily/daily_run.h"
#include "daily/journal.h"
#include "daily/task_plan.h"

namespace daily {

// Puts `plan` of `task` in the journal, and then does it: the plan reaches
// the disk before any file it speaks of is touched, flushed with the images
// of its first records step or on its own.
void CommitTask(DailyRun& run, int task, TaskPlan plan);
// The same for a plan `make` makes as it goes to the journal: its stories
// and log entries handed to the stream, never held whole.
using PlanMaker = std::function<void(TaskPlan& plan, const PlanStream& stream)>;
void CommitTask(DailyRun& run, int task, const PlanMaker& make);

// Puts the plan `make` makes in the journal, as CommitTask does, and holds
// it (DailyRun::held_task) to be carried out with the next task, whose plan
// may carry its players' changes (TaskPlan::carries_players_of). A task
// held already is carried out first.
void PlanAndHold(DailyRun& run, int task, const PlanMaker& make);
// Carries out the task the run holds, alone; nothing when it holds none.
// Every other way of planning or carrying out a task does this first.
void ApplyHeld(DailyRun& run);
// CommitTask for a plan made while the run holds a task (`make` sees
// run.held_task, whose players' changes it carries in its own): then both
// are carried out together, the player file rewritten once (by `task`'s
// step) and the stories of both put in the paper in one write.
void CommitWithHeld(DailyRun& run, int task, const PlanMaker& make);
// The same for a plan made already, without the held task's changes to the
// player file (it carries none).
void CommitWithHeld(DailyRun& run, int task, TaskPlan plan);

// Does what the journal's plan of `task` says, from where it stands: the
// records are merged with what is stored (a change the record already
// holds is left alone), each file in a step of its own (a step marked
// written is not done again, one begun is written again from its images), the houses freed while still owned by the player
// they were taken from, the stories put at their place in the paper, the
// files replaced whole, the deliveries put in their boxes; then marked
// applied, the removals and moves made and marked done. Doing it twice gives what doing it once did.
void ApplyTask(DailyRun& run, int task, const TaskPlan& plan);

// Writes the records step the journal holds begun, of a run that was
// killed, from its images, and marks it written; false when there is none
// (the whole journal read, not only its last line). For a program that must not write a record the step may cover
// before it is finished; it must hold the daily run's lock, and no lock of
// a record of that step.
bool FinishBegunRecords(platform::DataIo& io);

}  // namespace daily
