/*
 * Holds a write lock on a file of its own for as long as the object lives. The constructor only
 * opens the file; Hold or TryHold takes the lock, and closing the descriptor gives it up.
 */
#include "platform/run_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/failure.h"

namespace platform {
namespace {

enum TrapSite {
  kOpenFailed = 610,
  kLockFailed = 611,
};

// A whole-file write lock; open-file-description locks where the kernel has
// them, so that one process's other opens of the file do not drop it.
int Lock(int fd, bool wait) {
  struct flock lock{};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
#ifdef F_OFD_SETLKW
  int rc;
  do rc = fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock);
  while (rc < 0 && errno == EINTR);
  // EINVAL is taken to mean that the kernel lacks these locks, and the classic kind is tried;
  // other errors, a held lock among them, go back to the caller.
  if (rc == 0 || errno != EINVAL) return rc;
  lock.l_pid = 0;
#endif
  int classic;
  do classic = fcntl(fd, wait ? F_SETLKW : F_SETLK, &lock);
  while (classic < 0 && errno == EINTR);
  return classic;
}

}  // namespace

RunLock::RunLock() {
  do fd_ = open(kFileName, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) throw Failure(errno, kOpenFailed, std::string("cannot open ") + kFileName + ": " + std::strerror(errno));
}

RunLock::~RunLock() { close(fd_); }

void RunLock::Hold() {
  if (Lock(fd_, true) < 0) throw Failure(errno, kLockFailed, std::string("cannot lock ") + kFileName + ": " + std::strerror(errno));
}

bool RunLock::TryHold() {
  if (Lock(fd_, false) == 0) return true;
  // POSIX lets a lock held elsewhere be reported with either number.
  if (errno == EAGAIN || errno == EACCES) return false;
  throw Failure(errno, kLockFailed, std::string("cannot lock ") + kFileName + ": " + std::strerror(errno));
}

}  // namespace platform
