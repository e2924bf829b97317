// The real door under each way a BBS hands it the caller: a pty, an
// inherited socket, a connection the door makes to the BBS, and the
// DOOR32.SYS socket handles the packages write.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>

#include "tests/door_harness.h"
#include "tests/door_process.h"
#include "tests/game_directory.h"
#include "tests/paths.h"
#include "tests/spawn.h"
#include "tests/temp_dir.h"

namespace door {
namespace {

using testing_support::DoorProcess;
using testing_support::DropFileFields;
using testing_support::Spawn;
using testing_support::TempDir;
using testing_support::WaitExit;

constexpr int kPatienceMs = 60'000;

// What the door sends up to the moment it closes the line.
std::string ReadToEnd(int fd) {
  std::string got;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, kPatienceMs) <= 0) return got + " (the door never closed the line)";
    char buffer[4096];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return got;
    got.append(buffer, static_cast<size_t>(n));
  }
}

// What the door sends up to and with `text`, or up to a minute's silence.
std::string ReadUntil(int fd, const std::string& text) {
  std::string got;
  testing_support::ReadUntil(fd, text, got);
  return got;
}

void Send(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

std::string Door() { return testing_support::BuildDir() + "/skulkton"; }

// The brag screen holds the byte 255, which a line with no telnet passes
// as it is and a telnet line doubles.
const std::string kBrag = "Top crook: \xFF nobody\r\n";
const std::string kOpening = "\f\r\n" + std::string(23, ' ') + "Marrowick Software - Skulkton Door\r\n";

class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::CopyGameDirectory(dir, 7, drop);
    dir.Write("SKULBRAG", kBrag);
  }

  // A caller on `bbs` (the BBS's end of the line) who presses Enter three
  // times and hangs up; what he saw.
  static std::string ThreeEntersAndGone(int bbs) {
    Send(bbs, "\r\r\r");
    shutdown(bbs, SHUT_WR);
    return ReadToEnd(bbs);
  }

  void ExpectAPlainCall(const std::string& seen) const {
    EXPECT_TRUE(seen.starts_with(kOpening)) << seen.substr(0, 80);
    EXPECT_NE(seen.find("\f\r\n" + kBrag), std::string::npos) << seen;
    EXPECT_NE(seen.find("Searching for you, JOHN ..."), std::string::npos) << seen;
    EXPECT_EQ(DropFileInfo(dir.Read("PCBOARD.SYS")).Number(field::kMinutesLeft), 45);
    EXPECT_FALSE(dir.Exists("DoorErro.rs!")) << dir.Read("DoorErro.rs!");
  }

  TempDir dir;
  DropFileFields drop;
};

TEST_F(LaunchTest, CallerOnAPtyAsStandardIo) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  pid_t door = Spawn(Door(), {"PCBOARD.SYS"}, {{0, slave}, {1, slave}});
  close(slave);
  // The line is in raw mode before the door sends its first byte, so
  // from then on the Enters may come all at once.
  std::string seen = ReadUntil(master, kOpening);
  Send(master, "\r\r\r");
  seen += ReadUntil(master, "Searching for you, JOHN ...");
  close(master);  // the caller hangs up
  EXPECT_EQ(WaitExit(door), 0);
  EXPECT_TRUE(seen.starts_with(kOpening)) << seen.substr(0, 80);
  EXPECT_NE(seen.find("\f\r\n" + kBrag), std::string::npos) << seen;
  EXPECT_NE(seen.find("Searching for you, JOHN ..."), std::string::npos) << seen;
}

TEST_F(LaunchTest, InheritedSocketCarriesBytesAsTheyAre) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  pid_t door = Spawn(Door(), {"--line", "socket:3", "PCBOARD.SYS"}, {{3, pair[1]}});
  close(pair[1]);
  std::string seen = ThreeEntersAndGone(pair[0]);
  close(pair[0]);
  EXPECT_EQ(WaitExit(door), 0);
  ExpectAPlainCall(seen);  // no telnet sent first, the byte 255 once
}

// The BBS listens; the door connects to it and the caller is on the other
// end of the BBS.
struct Listener {
  int fd = -1;
  ~Listener() {
    if (fd >= 0) close(fd);
  }
  int Accept() const {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, kPatienceMs) > 0 ? accept(fd, nullptr, nullptr) : -1;
  }
};

TEST_F(LaunchTest, TheDoorConnectsToTheBbsOverTcpOrAUnixSocket) {
  Listener tcp;
  tcp.fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ASSERT_EQ(bind(tcp.fd, reinterpret_cast<sockaddr*>(&address), size), 0);
  ASSERT_EQ(listen(tcp.fd, 1), 0);
  ASSERT_EQ(getsockname(tcp.fd, reinterpret_cast<sockaddr*>(&address), &size), 0);

  Listener unix_socket;
  unix_socket.fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un unix_address{};
  unix_address.sun_family = AF_UNIX;
  std::string path = dir.path() + "/bbs.sock";
  std::strncpy(unix_address.sun_path, path.c_str(), sizeof unix_address.sun_path - 1);
  ASSERT_EQ(bind(unix_socket.fd, reinterpret_cast<sockaddr*>(&unix_address), sizeof unix_address), 0);
  ASSERT_EQ(listen(unix_socket.fd, 1), 0);

  const std::pair<std::string, const Listener*> cases[] = {
      {"tcp:127.0.0.1:" + std::to_string(ntohs(address.sin_port)), &tcp},
      {"unix:" + path, &unix_socket},
  };
  for (const auto& [setting, listener] : cases) {
    dir.Write("PCBOARD.SYS", drop.Bytes());
    pid_t door = Spawn(Door(), {"PCBOARD.SYS", "/N", "--line", setting}, {});
    int bbs = listener->Accept();
    ASSERT_GE(bbs, 0) << setting;
    std::string seen = ThreeEntersAndGone(bbs);
    close(bbs);
    EXPECT_EQ(WaitExit(door), 0) << setting;
    ExpectAPlainCall(seen);
  }
}

// How DOOR32.SYS handles that name no socket of the door's are taken: the
// caller is on standard input and output (here a pipe, as descriptor 0),
// and the sysop gets one warning line.
TEST_F(LaunchTest, Door32HandlesThatAreNoSocketTakeStandardIo) {
  const struct {
    std::string file, handle, why;
  } cases[] = {
      {"DOOR32.SYS", "-1", "the socket handle is -1"},
      {"door32.sys", "917", "socket handle 917 is not open"},
      {"DOOR32.SYS", "0", "the socket handle is 0"},
  };
  for (const auto& c : cases) {
    std::remove("DoorErro.rs!");
    dir.Write(c.file, "2\n" + c.handle + "\n38400\nAttic BBS\n4\nJohn Smith\nJOHN\n10\n30\n0\n1\n");
    {
      DoorProcess door(Door(), {c.file});
      ASSERT_TRUE(door.started());
      ASSERT_NE(door.WaitFor(kOpening), std::string::npos) << door.Sent();
      door.Type("\r\r\r");
      EXPECT_NE(door.WaitFor("\f\r\n" + kBrag), std::string::npos) << door.Sent();
      EXPECT_NE(door.WaitFor("Searching for you, JOHN ..."), std::string::npos) << door.Sent();
    }  // the caller hangs up
    std::string log = dir.Read("DoorErro.rs!");
    size_t end = log.find("\r\n");
    EXPECT_TRUE(log.starts_with("Skulkton Door warning at ")) << log;
    EXPECT_EQ(log.substr(end + 2),
              "  " + c.file + " line 2: " + c.why + "; taking the caller on standard input and output\r\n");
  }
}

// A line the door cannot open is one message for the sysop, and the call
// ends with nothing sent and nothing written back.
TEST_F(LaunchTest, ALineThatCannotBeOpenedIsOneMessage) {
  dir.Write("plain_file", "not a socket");
  const std::pair<std::string, std::string> cases[] = {
      {"pigeon:4", "pigeon:4: not a device, stdio, fd:N, socket:N, telnet:N, tcp:HOST:PORT or unix:PATH"},
      {"tcp:127.0.0.1:70000", "tcp:127.0.0.1:70000: the port \"70000\" is not a number from 1 to 65535"},
      {"unix:plain_file", "unix:plain_file: not a socket"},
      // The BBS's pipe on descriptor 0 is no socket to speak telnet on.
      {"telnet:0", "telnet:0: descriptor 0 is not a socket"},
  };
  for (const auto& [setting, reason] : cases) {
    std::remove("DoorErro.rs!");
    int keys[2];
    ASSERT_EQ(pipe(keys), 0);
    char out_name[] = "/tmp/skulkton_launch_XXXXXX", err_name[] = "/tmp/skulkton_launch_XXXXXX";
    int out = mkstemp(out_name), err = mkstemp(err_name);
    unlink(out_name);
    unlink(err_name);
    // The keys are in the pipe before the door starts: a door that ends at
    // once must not leave the caller's side writing to a closed pipe.
    Send(keys[1], "\r\r\r");
    pid_t door = Spawn(Door(), {"--line", setting, "PCBOARD.SYS"}, {{0, keys[0]}, {1, out}, {2, err}});
    close(keys[0]);
    EXPECT_EQ(WaitExit(door), 0) << setting;
    close(keys[1]);
    char buffer[4096];
    ssize_t n = pread(err, buffer, sizeof buffer, 0);
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(std::max<ssize_t>(n, 0))), "skulkton: --line " + reason + "\n");
    EXPECT_EQ(pread(out, buffer, sizeof buffer, 0), 0) << setting;
    close(out);
    close(err);
    EXPECT_TRUE(dir.Read("DoorErro.rs!").ends_with("\r\n  --line " + reason + "\r\n")) << dir.Read("DoorErro.rs!");
    EXPECT_EQ(dir.Read("PCBOARD.SYS"), drop.Bytes()) << setting;
  }
}

}  // namespace
}  // namespace door
