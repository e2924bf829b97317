#pragma once

#include <string>

namespace platform {

// The daily run's lock: held for the whole run, so that the sysop's tool
// changes nothing while the run rewrites the files, and the run waits for a
// change the tool has started. A write lock of the whole of its own file,
// which is created empty and never removed; an fcntl lock, which NFS
// carries between machines as it does the record locks.
class RunLock {
 public:
  static constexpr char kFileName[] = "SKULEVEN.LCK";

  // Opens the lock file in the current directory; throws Failure when it
  // cannot.
  RunLock();
  ~RunLock();
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

  // Waits until the lock is ours.
  void Hold();
  // Takes the lock if no other process holds it; false when one does.
  bool TryHold();

 private:
  int fd_ = -1;
};

}  // namespace platform
