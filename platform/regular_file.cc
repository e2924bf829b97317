/*
 * Opens a path without waiting, then checks the descriptor rather than the name, so the file that
 * was checked is the one the caller gets. The fields of a failure later choose the wording of its
 * message.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

OpenedFile OpenRegularFile(const std::string& path, int flags, int permissions) {
  OpenedFile opened;
  int fd;
  do fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, permissions);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    opened.error = errno;
    // A FIFO opened for writing without waiting, with no reader at the
    // other end.
    opened.not_regular = errno == ENXIO;
    return opened;
  }
  struct stat st{};
  if (::fstat(fd, &st) < 0 || !S_ISREG(st.st_mode)) {
    opened.error = S_ISREG(st.st_mode) ? errno : EINVAL;
    opened.not_regular = !S_ISREG(st.st_mode);
    ::close(fd);
    return opened;
  }
  int now = ::fcntl(fd, F_GETFL);
  // O_NONBLOCK was only needed to get past the open; it is cleared unless the caller's own flags
  // asked for it.
  if (now >= 0 && (flags & O_NONBLOCK) == 0) ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK);
  opened.fd = fd;
  return opened;
}

std::string OpenProblem(const OpenedFile& failed, const std::string& path) {
  // Asked before the errno, whose text for ENXIO or EINVAL would not name the cause.
  if (failed.not_regular) return path + ": open: not a regular file (a FIFO, device or directory); refused";
  if (failed.error == ELOOP) return path + ": open: a symbolic link; the program does not write through links";
  return path + ": open: " + std::strerror(failed.error);
}

}  // namespace platform
