// The telnet recipe of the sysop's guide, run as it stands: socat hands
// each connection to the door with `--line telnet:0`, and the real telnet
// client, on a terminal of its own, talks to it. The door speaks telnet
// itself, so the client goes into character mode and leaves the echo to
// the door: every key the caller types shows once.

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/door_harness.h"
#include "tests/free_port.h"
#include "tests/game_directory.h"
#include "tests/paths.h"
#include "tests/spawn.h"
#include "tests/temp_dir.h"

namespace door {
namespace {

using testing_support::FreePort;
using testing_support::ReadUntil;
using testing_support::Spawn;
using testing_support::TempDir;
using testing_support::WaitExit;

std::string OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
  }
  return "";
}

// Whether a socket listens on the port: a look at the kernel's table, as a
// test connection would use up socat's one connection.
bool Listening(int port) {
  char local[16];
  std::snprintf(local, sizeof local, ":%04X ", port);
  std::ifstream table("/proc/net/tcp");
  for (std::string line; std::getline(table, line);) {
    if (line.find(local) != std::string::npos && line.find(" 0A ") != std::string::npos) return true;
  }
  return false;
}

void Type(int master, std::string_view keys) {
  for (char key : keys) {
    if (write(master, &key, 1) != 1) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

size_t Count(const std::string& text, const std::string& piece) {
  size_t count = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

TEST(TelnetSessionTest, TheRecipeIsARealTelnetSession) {
  std::string socat = OnPath("socat"), telnet = OnPath("telnet");
  if (socat.empty() || telnet.empty()) {
    if (std::getenv("SKULKTON_REQUIRE_TELNET") != nullptr) FAIL() << "socat or telnet not found";
    GTEST_SKIP() << "socat or telnet not found";
  }
  TempDir dir;
  testing_support::DropFileFields drop;
  testing_support::CopyGameDirectory(dir, 7, drop);
  int port = FreePort();
  // The guide's line, with the test's port and program.
  pid_t server = Spawn(socat,
                       {"TCP-LISTEN:" + std::to_string(port) + ",bind=127.0.0.1,reuseaddr",
                        "EXEC:" + testing_support::BuildDir() + "/skulkton --line telnet\\:0 PCBOARD.SYS,nofork"},
                       {});
  for (int tries = 0; tries < 600 && !Listening(port); ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(Listening(port));

  int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  pid_t client = Spawn(telnet, {"127.0.0.1", std::to_string(port)}, {{0, slave}, {1, slave}, {2, slave}});
  close(slave);

  std::string screen;
  ReadUntil(master, "Please press (Enter)  to continue? ", screen);
  ASSERT_NE(screen.find("Marrowick Software - Skulkton Door"), std::string::npos) << screen;
  size_t before = screen.size();
  Type(master, "xyz");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Type(master, "\r");
  ReadUntil(master, "S K U L K", screen);
  std::string answered = screen.substr(before);
  // Echoed by the door alone: in line mode the client would show it too.
  EXPECT_EQ(Count(answered, "xyz"), 1u) << answered;
  EXPECT_EQ(answered.find('\xFF'), std::string::npos);  // no telnet command reaches the screen

  Type(master, "\r\r");
  ReadUntil(master, "Searching for you, JOHN ...", screen);
  EXPECT_NE(screen.find("Searching for you, JOHN ..."), std::string::npos) << screen.substr(before);
  close(master);  // the caller closes his terminal: telnet ends and hangs up
  EXPECT_EQ(WaitExit(client), 0);
  EXPECT_EQ(WaitExit(server), 0);
  EXPECT_EQ(DropFileInfo(dir.Read("PCBOARD.SYS")).Number(field::kMinutesLeft), 45);
}

}  // namespace
}  // namespace door
