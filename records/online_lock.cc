#include "records/online_lock.h"

namespace records {

OnLineLock::~OnLineLock() = default;

bool OnLineLock::Take(platform::DataIo& io, int player_no) {
  // One open file for every mark: closing another would drop the locks a
  // system without open-file locks holds per process.
  if (!file_) file_ = std::make_unique<platform::DataFile>(io, kOnLineFileName, platform::OpenMode::kReadWrite);
  return io.TryLock(file_->handle(), player_no - 1, 1);
}

}  // namespace records
