/*
 * Holds back locks that overlap a records step the journal shows as begun. Lock and TryLock take
 * the inner lock, then ask KeepLock, which may release it, finish the step or pause, and have them
 * try again.
 */
#include "daily/finishing_io.h"

#include <time.h>

#include <optional>

#include "daily/journal.h"
#include "daily/task_commit.h"
#include "platform/run_lock.h"

namespace daily {
namespace {

// How long a door waits before it looks again at a step another program
// is finishing.
constexpr long kLookAgainNs = 50'000'000;

// A length of 0 reaches to the end of the file. Bytes 0 to 99 do not overlap a step starting at
// 100.
bool Overlap(off_t start, off_t length, const BegunRecords& begun) {
  bool after_end = length != 0 && start + length <= begun.start;
  return !after_end && start < begun.start + begun.length;
}

}  // namespace

bool FinishingDataIo::KeepLock(const platform::DataHandle& h, off_t start, off_t length) {
  if (h.name != RecordFileName(Records::kPlayers) && h.name != RecordFileName(Records::kHouses)) return true;
  std::optional<BegunRecords> begun = BegunRecordsAtEnd(inner_);
  if (!begun || begun->file != h.name || !Overlap(start, length, *begun)) return true;
  if (begun->journal_length == no_step_at_) return true;
  inner_.Unlock(h, start, length);
  platform::RunLock run;
  if (run.TryHold()) {
    // Remembering the length lets the next pass keep its lock instead of looping forever.
    if (!FinishBegunRecords(inner_)) no_step_at_ = begun->journal_length;
  } else {
    timespec pause{0, kLookAgainNs};
    nanosleep(&pause, nullptr);
  }
  return false;
}

void FinishingDataIo::Lock(const platform::DataHandle& h, off_t start, off_t length) {
  do inner_.Lock(h, start, length);
  while (!KeepLock(h, start, length));
}

// False means the inner lock was refused; an unfinished step causes another try, perhaps after a
// pause.
bool FinishingDataIo::TryLock(const platform::DataHandle& h, off_t start, off_t length) {
  for (;;) {
    if (!inner_.TryLock(h, start, length)) return false;
    if (KeepLock(h, start, length)) return true;
  }
}

}  // namespace daily
