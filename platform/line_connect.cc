/*
 * Opens stream sockets to a TCP host and port or to a Unix socket path. Both ways check the
 * setting first, then hand a new socket to ConnectWithin, which limits the wait and returns an
 * errno instead of throwing. The callers close a socket that failed and turn the errno into a
 * Failure; a connected one belongs to whoever called.
 */
#include "platform/line_connect.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/failure.h"

namespace platform {
namespace {

enum TrapSite {
  kBadAddress = 520,
  kNoSuchHost = 521,
  kConnectFailed = 522,
  kNotASocket = 523,
};

// Connects `fd` to `address` within kConnectTimeoutMs; the errno of the
// failure, 0 when connected. The socket is left blocking as it came.
int ConnectWithin(int fd, const sockaddr* address, socklen_t size) {
  // Non-blocking mode makes connect return at once, so that poll can set the limit; the saved
  // flags go back on below, whether it connected or not.
  int flags = fcntl(fd, F_GETFL);
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  int error = 0;
  if (connect(fd, address, size) != 0) {
    error = errno;
    if (error == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      int ready;
      while ((ready = poll(&p, 1, kConnectTimeoutMs)) < 0 && errno == EINTR) {
      }
      // A refused connection ends the poll too, so being ready proves nothing: SO_ERROR holds the
      // real outcome, 0 when connected.
      socklen_t length = sizeof error;
      if (ready == 0) {
        error = ETIMEDOUT;
      } else if (ready < 0 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
        error = errno;
      }
    }
  }
  fcntl(fd, F_SETFL, flags);
  return error;
}

int Port(const std::string& text) {
  int port = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  // The whole text must be digits: "23x" stops before its end and is refused, while "0023" gives
  // 23.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535) {
    throw Failure(error::kBadValue, kBadAddress, "the port \"" + text + "\" is not a number from 1 to 65535");
  }
  return port;
}

}  // namespace

int ConnectTcp(const std::string& host_port) {
  // The last colon divides the two, so "[::1]:23" gives "[::1]" and "23".
  size_t colon = host_port.rfind(':');
  if (colon == std::string::npos || colon == 0) {
    throw Failure(error::kBadValue, kBadAddress, "expected HOST:PORT");
  }
  std::string host = host_port.substr(0, colon);
  std::string port = std::to_string(Port(host_port.substr(colon + 1)));
  // getaddrinfo wants an IPv6 address without its brackets.
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);

  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  int lookup = getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
  if (lookup != 0) {
    throw Failure(error::kFileNotFound, kNoSuchHost, "cannot find " + host + ": " + gai_strerror(lookup));
  }
  // Each failed address overwrites this, so the Failure reports the last one tried.
  int error = ENOENT;
  for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
    int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      error = errno;
      continue;
    }
    error = ConnectWithin(fd, a->ai_addr, a->ai_addrlen);
    if (error == 0) {
      freeaddrinfo(found);
      return fd;
    }
    close(fd);
  }
  freeaddrinfo(found);
  throw Failure(error, kConnectFailed, "cannot connect: " + std::string(std::strerror(error)));
}

int ConnectUnix(const std::string& path) {
  sockaddr_un address{};
  // A path must leave a byte of sun_path for the ending zero, which the zeroed address already
  // holds.
  if (path.empty() || path.size() >= sizeof address.sun_path) {
    throw Failure(error::kBadValue, kBadAddress, "a socket path of 1 to 107 bytes");
  }
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    int error = errno;
    throw Failure(error, kConnectFailed, std::strerror(error));
  }
  if (!S_ISSOCK(st.st_mode)) throw Failure(error::kBadValue, kNotASocket, "not a socket");
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.data(), path.size());
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    // Kept at once, since building the message may change errno.
    int error = errno;
    throw Failure(error, kConnectFailed, "cannot connect: " + std::string(std::strerror(error)));
  }
  int error = ConnectWithin(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  if (error != 0) {
    close(fd);
    throw Failure(error, kConnectFailed, "cannot connect: " + std::string(std::strerror(error)));
  }
  return fd;
}

}  // namespace platform
