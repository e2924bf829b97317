#pragma once

#include <memory>

#include "platform/data_io.h"

namespace records {

// Whose call is on line: byte n-1 of SKULUSER.LCK is held, with a lock, by
// the door of player n for the whole call. The lock goes with the process,
// however it ends, and fcntl locks hold between machines over NFS. Nothing
// is ever written to the file; the daily run and the sysop's tool never
// look at it.
inline constexpr const char* kOnLineFileName = "SKULUSER.LCK";

class OnLineLock {
 public:
  OnLineLock() = default;
  ~OnLineLock();
  OnLineLock(const OnLineLock&) = delete;
  OnLineLock& operator=(const OnLineLock&) = delete;

  // Marks player `player_no` on line through `io` and keeps the mark for
  // the object's life; false when another door holds it.
  bool Take(platform::DataIo& io, int player_no);

 private:
  std::unique_ptr<platform::DataFile> file_;
};

}  // namespace records
