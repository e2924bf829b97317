#include "platform/fd_io.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/hangup.h"

namespace platform {

ReadOutcome ReadWaiting(int fd, char* buffer, std::size_t size, std::size_t& count) {
  pollfd p{fd, POLLIN, 0};
  int ready = poll(&p, 1, 0);
  if (ready < 0) return errno == EINTR ? ReadOutcome::kNothing : ReadOutcome::kEnded;
  if (ready == 0) return ReadOutcome::kNothing;
  if (p.revents & (POLLERR | POLLNVAL)) return ReadOutcome::kEnded;
  // POLLHUP with data still buffered: the data is read first, and the read
  // that finds nothing left reports the end.
  ssize_t n = read(fd, buffer, size);
  if (n > 0) {
    count = static_cast<std::size_t>(n);
    return ReadOutcome::kData;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return ReadOutcome::kNothing;
  return ReadOutcome::kEnded;
}

namespace {

bool WaitWritable(int fd, int stall_ms, bool caller_line) {
  pollfd p{fd, POLLOUT, 0};
  for (;;) {
    int ready = poll(&p, 1, stall_ms);
    if (ready < 0 && errno == EINTR && !(caller_line && HangupSignalled())) continue;
    if (ready <= 0) return false;
    return (p.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
  }
}

}  // namespace

bool WriteWhole(int fd, std::string_view bytes, int stall_ms, bool is_socket, bool caller_line) {
  while (!bytes.empty()) {
    // A hang-up or termination signal interrupts a write the caller's side
    // has stopped taking; the caller is gone then, and so is the rest.
    if (caller_line && HangupSignalled()) return false;
    ssize_t n = is_socket ? send(fd, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL)
                          : write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitWritable(fd, stall_ms, caller_line)) return false;
      continue;
    }
    return false;
  }
  return true;
}

bool SameFile(int a, int b) {
  struct stat first {}, second {};
  if (fstat(a, &first) != 0 || fstat(b, &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool IsSocket(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace platform
