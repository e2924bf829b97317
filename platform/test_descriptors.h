#pragma once

// Helpers for the tests of the descriptor-based lines and consoles.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform::testing {

// Both ends closed when it goes out of scope (unless released).
struct FdPair {
  int a = -1, b = -1;
  FdPair() = default;
  FdPair(const FdPair&) = delete;
  FdPair& operator=(const FdPair&) = delete;
  ~FdPair() {
    CloseA();
    CloseB();
  }
  void CloseA() {
    if (a >= 0) close(a);
    a = -1;
  }
  void CloseB() {
    if (b >= 0) close(b);
    b = -1;
  }
};

inline bool MakeSocketPair(FdPair& p) {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return false;
  p.a = fds[0];
  p.b = fds[1];
  return true;
}

// A TCP connection over the loopback: a is the door's end, b the caller's,
// whose receive buffer is `caller_buffer` bytes (0: the system's own).
inline bool MakeTcpPair(FdPair& p, int caller_buffer = 0) {
  FdPair listener;
  listener.a = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener.a < 0 || bind(listener.a, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener.a, 1) != 0 || getsockname(listener.a, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return false;
  p.b = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (p.b < 0) return false;
  if (caller_buffer > 0) setsockopt(p.b, SOL_SOCKET, SO_RCVBUF, &caller_buffer, sizeof caller_buffer);
  if (connect(p.b, reinterpret_cast<sockaddr*>(&address), length) != 0) return false;
  p.a = accept4(listener.a, nullptr, nullptr, SOCK_CLOEXEC);
  return p.a >= 0;
}

// a: the read end, b: the write end.
inline bool MakePipe(FdPair& p) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  p.a = fds[0];
  p.b = fds[1];
  return true;
}

// A pseudo-terminal: a is the master, b the slave opened O_NOCTTY; `slave`
// names the slave device.
inline bool MakePty(FdPair& p, std::string* slave = nullptr) {
  p.a = posix_openpt(O_RDWR | O_NOCTTY);
  if (p.a < 0 || grantpt(p.a) != 0 || unlockpt(p.a) != 0) return false;
  const char* name = ptsname(p.a);
  if (name == nullptr) return false;
  if (slave != nullptr) *slave = name;
  p.b = open(name, O_RDWR | O_NOCTTY);
  return p.b >= 0;
}

inline void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// How long a read or a wait below gives the other side before it stops
// looking. Only a test that is failing anyway ever reaches it: it keeps a
// missing byte from hanging the run, and is far longer than a loaded
// machine ever takes to pass bytes on.
constexpr int kPatienceMs = 60'000;

// Reads until `count` bytes have come (or none comes for kPatienceMs).
inline std::string ReadCount(int fd, size_t count) {
  std::string got;
  while (got.size() < count) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, kPatienceMs) <= 0) break;
    char buffer[4096];
    ssize_t n = read(fd, buffer, std::min(sizeof buffer, count - got.size()));
    if (n <= 0) break;
    got.append(buffer, static_cast<size_t>(n));
  }
  return got;
}

// Everything written to a pseudo-terminal's slave so far, read from its
// master. A pty hands its bytes on in the kernel's own time, so waiting for
// a quiet moment may stop short on a busy machine; instead a mark is
// written to the slave after them and the master is read up to the mark.
inline std::string ReadWritten(int master, int slave) {
  const std::string mark = "<end of what was written>";
  WriteAll(slave, mark);
  std::string got;
  while (!got.ends_with(mark)) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, kPatienceMs) <= 0) return got + " (the mark never came)";
    char buffer[4096];
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) return got + " (the mark never came)";
    got.append(buffer, static_cast<size_t>(n));
  }
  got.resize(got.size() - mark.size());
  return got;
}

// Waits (up to kPatienceMs) until `fd` has input.
inline bool AwaitInput(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, kPatienceMs) > 0;
}

// Reads `count` bytes from a caller's line (or fewer, when none comes for
// kPatienceMs): what the line has read ahead first, then what comes.
template <typename LineType>
std::string ReadFromLine(LineType& line, size_t count) {
  std::string got;
  while (got.size() < count) {
    if (line.ByteWaiting()) {
      got += static_cast<char>(line.ReadByte());
    } else if (!AwaitInput(line.PollFd())) {
      break;
    }
  }
  return got;
}

// Runs `body` on the slave end `pty.b` in a child process (no core file)
// and gives the child's wait status; a body that returns exits with 99.
inline int InChild(FdPair& pty, void (*body)(int fd)) {
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    body(pty.b);
    _exit(99);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

}  // namespace platform::testing
