#include "platform/line_connect.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <gtest/gtest.h>

#include <cstring>

#include "platform/failure.h"
#include "platform/open_line.h"
#include "platform/test_descriptors.h"
#include "tests/temp_dir.h"

namespace platform {
namespace {

// A listening socket the BBS would hold; closed when it goes out of scope.
struct Listener {
  int fd = -1;
  ~Listener() {
    if (fd >= 0) close(fd);
  }
  int Accept() const {
    if (!testing::AwaitInput(fd)) return -1;
    return accept(fd, nullptr, nullptr);
  }
};

// Listens on 127.0.0.1 at a port of the system's choosing; gives the port.
int ListenTcp(Listener& l) {
  l.fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (bind(l.fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(l.fd, 1) != 0 ||
      getsockname(l.fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    return -1;
  }
  return ntohs(address.sin_port);
}

bool ListenUnix(Listener& l, const std::string& path) {
  l.fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  return bind(l.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(l.fd, 1) == 0;
}

// The caller's bytes both ways as they are, 0xFF too and no telnet sent
// first, and the BBS closing its end is the caller gone.
void ExpectRawCall(Line& line, int bbs) {
  line.Write(std::string_view("\xFF\x01hi", 4));
  EXPECT_EQ(testing::ReadCount(bbs, 4), std::string_view("\xFF\x01hi", 4));
  testing::WriteAll(bbs, std::string_view("\xFF\xFB\x01", 3));
  EXPECT_EQ(testing::ReadFromLine(line, 3), std::string_view("\xFF\xFB\x01", 3));
  EXPECT_TRUE(line.CarrierPresent());
  close(bbs);
  ASSERT_TRUE(testing::AwaitInput(line.PollFd()));
  line.ByteWaiting();
  EXPECT_FALSE(line.CarrierPresent());
}

TEST(ConnectTest, TcpAndUnixLinesReachTheListenerTheBbsHolds) {
  Listener tcp;
  int port = ListenTcp(tcp);
  ASSERT_GT(port, 0);
  for (const std::string host : {"127.0.0.1", "localhost"}) {
    auto line = OpenCallerLine("TCP:" + host + ":" + std::to_string(port), "");
    int bbs = tcp.Accept();
    ASSERT_GE(bbs, 0) << host;
    ExpectRawCall(*line, bbs);
  }

  testing_support::TempDir dir;
  Listener unix_listener;
  std::string path = dir.path() + "/bbs.sock";
  ASSERT_TRUE(ListenUnix(unix_listener, path));
  auto line = OpenCallerLine("unix:" + path, "");
  int bbs = unix_listener.Accept();
  ASSERT_GE(bbs, 0);
  ExpectRawCall(*line, bbs);
}

TEST(ConnectTest, ARefusedConnectionSaysSo) {
  Listener gone;
  int port = ListenTcp(gone);
  ASSERT_GT(port, 0);
  close(gone.fd);
  gone.fd = -1;
  std::string setting = "tcp:127.0.0.1:" + std::to_string(port);
  try {
    OpenCallerLine(setting, "");
    ADD_FAILURE() << "connected to a closed port";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.what(), setting + ": cannot connect: Connection refused");
    EXPECT_EQ(failure.number(), ECONNREFUSED);
  }

  // A socket file nobody listens on any more.
  testing_support::TempDir dir;
  std::string path = dir.path() + "/old.sock";
  {
    Listener old;
    ASSERT_TRUE(ListenUnix(old, path));
  }
  EXPECT_THROW(ConnectUnix(path), Failure);
}

}  // namespace
}  // namespace platform
