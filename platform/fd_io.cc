#include "platform/fd_io.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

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

// How long one wait for room lasts before the write is tried again. A socket
// is reported writable only once a good part of its buffer is free, which a
// caller who reads slowly but steadily may take longer than the whole stall
// to free, though it takes some bytes all along.
constexpr int kLookAgainMs = 100;

// False when the other end is gone or the wait failed; true when there may
// be room, or the look found none yet.
bool WaitWritable(int fd, int ms, bool caller_line) {
  pollfd p{fd, POLLOUT, 0};
  for (;;) {
    int ready = poll(&p, 1, ms);
    if (ready < 0 && errno == EINTR && !(caller_line && HangupSignalled())) continue;
    if (ready < 0) return false;
    return (p.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
  }
}

}  // namespace

bool WriteWhole(int fd, std::string_view bytes, int stall_ms, bool is_socket, bool caller_line) {
  // The stall is counted from the last byte the descriptor took.
  auto last_taken = std::chrono::steady_clock::now();
  while (!bytes.empty()) {
    // A hang-up or termination signal interrupts a write the caller's side
    // has stopped taking; the caller is gone then, and so is the rest.
    if (caller_line && HangupSignalled()) return false;
    ssize_t n = is_socket ? send(fd, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL)
                          : write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      last_taken = std::chrono::steady_clock::now();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - last_taken);
      long left = stall_ms - waited.count();
      if (left <= 0) return false;
      if (!WaitWritable(fd, static_cast<int>(std::min<long>(left, kLookAgainMs)), caller_line)) return false;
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
