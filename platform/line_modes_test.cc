#include "platform/line_modes.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/line_stream.h"
#include "platform/console_terminal.h"
#include "platform/test_descriptors.h"

namespace platform {
namespace {

using testing::FdPair;
using testing::InChild;

// The caller on a pseudo-terminal's slave in its normal (cooked) modes, as
// a BBS that runs doors on a pty hands it over; the master is the caller.
class LineModesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MakePty(pty));
    ASSERT_EQ(tcgetattr(pty.b, &normal), 0);
    ASSERT_NE(normal.c_lflag & ECHO, 0u);
  }
  void ExpectNormal(const std::string& why) {
    termios now{};
    ASSERT_EQ(tcgetattr(pty.b, &now), 0);
    EXPECT_EQ(now.c_lflag, normal.c_lflag) << why;
    EXPECT_EQ(now.c_iflag, normal.c_iflag) << why;
    EXPECT_EQ(now.c_oflag, normal.c_oflag) << why;
  }
  FdPair pty;
  termios normal{};
};

TEST_F(LineModesTest, CallerOnATerminalIsReadRawForTheCallAndGetsTheModesBackAtClose) {
  StreamLine line(pty.b, pty.b, false);
  termios raw{};
  ASSERT_EQ(tcgetattr(pty.b, &raw), 0);
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  EXPECT_EQ(raw.c_iflag & (ICRNL | INLCR | IGNCR | IXON), 0u);
  EXPECT_EQ(raw.c_oflag & OPOST, 0u);

  // Enter arrives as CR at once, Ctrl-C is a key like any other, nothing is
  // echoed, and the door's CR LF goes out as sent.
  testing::WriteAll(pty.a, "a\r\x03");
  ASSERT_TRUE(testing::AwaitInput(pty.b));
  std::string got;
  for (int tries = 0; tries < 100 && got.size() < 3; ++tries) {
    while (line.ByteWaiting()) got += static_cast<char>(line.ReadByte());
    if (got.size() < 3) testing::AwaitInput(pty.b);
  }
  EXPECT_EQ(got, "a\r\x03");
  line.Write("ok\r\n");
  EXPECT_EQ(testing::ReadWritten(pty.a, pty.b), "ok\r\n");

  line.Close();
  ExpectNormal("after Close");
}

TEST_F(LineModesTest, PipesAndSocketsAreLeftAlone) {
  FdPair pipe_pair;
  ASSERT_TRUE(MakePipe(pipe_pair));
  LineModes modes(pipe_pair.a);
  EXPECT_FALSE(modes.Raw());
}

TEST_F(LineModesTest, ModesComeBackOnExitAndFatalSignalsToo) {
  for (int signal : {SIGSEGV, SIGABRT, SIGINT}) {
    static int raised;
    raised = signal;
    int status = InChild(pty, [](int fd) {
      new LineModes(fd);
      std::raise(raised);
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << " status " << status;
    ExpectNormal("signal " + std::to_string(signal));
  }
  int status = InChild(pty, [](int fd) {
    new LineModes(fd);
    std::exit(3);
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
  ExpectNormal("exit");
  // The console's guard beside it does not replace the line's.
  status = InChild(pty, [](int fd) {
    new LineModes(fd);
    FdPair other;
    if (!MakePty(other)) _exit(1);
    new TerminalConsole(other.b, other.b);
    std::raise(SIGSEGV);
  });
  EXPECT_TRUE(WIFSIGNALED(status)) << status;
  ExpectNormal("beside a console");
}

}  // namespace
}  // namespace platform
