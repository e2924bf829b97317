#include "platform/open_line.h"

#include <gtest/gtest.h>

#include "platform/console_terminal.h"
#include "platform/failure.h"
#include "platform/line_serial.h"
#include "platform/line_stream.h"
#include "platform/line_telnet.h"
#include "platform/test_descriptors.h"

namespace platform {
namespace {

using testing::FdPair;

TEST(OpenCallerLineTest, InheritedSocketAsStreamOrTelnet) {
  FdPair plain, telnet;
  ASSERT_TRUE(MakeSocketPair(plain));
  ASSERT_TRUE(MakeSocketPair(telnet));

  auto line = OpenCallerLine("fd:" + std::to_string(plain.a), "2400");
  ASSERT_NE(dynamic_cast<StreamLine*>(line.get()), nullptr);
  EXPECT_EQ(dynamic_cast<TelnetLine*>(line.get()), nullptr);
  EXPECT_EQ(line->PollFd(), plain.a);
  line->Write("\xFFok");
  EXPECT_EQ(testing::ReadCount(plain.b, 3), "\xFFok");
  line->Close();
  EXPECT_EQ(fcntl(plain.a, F_GETFD), -1);  // the door's copy is closed at the end
  plain.a = -1;

  auto spoken = OpenCallerLine("Telnet:" + std::to_string(telnet.a), "");
  ASSERT_NE(dynamic_cast<TelnetLine*>(spoken.get()), nullptr);
  EXPECT_EQ(testing::ReadCount(telnet.b, TelnetLine::kNegotiation.size()), TelnetLine::kNegotiation);
  spoken.reset();
  telnet.a = -1;
}

TEST(OpenCallerLineTest, StdioIsAStreamOnStandardInputAndOutput) {
  auto line = OpenCallerLine("stdio", "9600");
  ASSERT_NE(dynamic_cast<StreamLine*>(line.get()), nullptr);
  EXPECT_EQ(line->PollFd(), 0);
  line->Close();
  EXPECT_GE(fcntl(0, F_GETFD), 0);  // never closed
  EXPECT_GE(fcntl(1, F_GETFD), 0);
}

TEST(OpenCallerLineTest, AnythingElseIsASerialDevice) {
  FdPair pty;
  std::string device;
  ASSERT_TRUE(MakePty(pty, &device));
  auto line = OpenCallerLine(device, "9600");
  ASSERT_NE(dynamic_cast<SerialLine*>(line.get()), nullptr);
  termios t{};
  ASSERT_EQ(tcgetattr(pty.b, &t), 0);
  EXPECT_EQ(cfgetospeed(&t), B9600);
}

TEST(OpenCallerLineTest, BadSettingsFail) {
  FdPair pair;
  ASSERT_TRUE(MakeSocketPair(pair));
  int closed = dup(pair.a);
  close(closed);
  const std::pair<std::string, int> cases[] = {
      {"fd:", 500},         {"fd:x", 500},     {"fd:-1", 500},
      {"fd:3x", 500},       {"fd: 3", 500},    {"telnet:", 500},
      {"fd:99999999999", 500}, {"fd:" + std::to_string(closed), 150}, {"telnet:" + std::to_string(closed), 150},
      {"/nonexistent/ttyS0", 100}, {"stdoi", 501}, {"ttyS0", 501}, {"", 501},
  };
  for (const auto& [setting, location] : cases) {
    try {
      OpenCallerLine(setting, "2400");
      ADD_FAILURE() << "accepted " << setting;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.location(), location) << setting;
      EXPECT_TRUE(std::string(failure.what()).starts_with(setting + ": ")) << failure.what();
    }
  }
}

// The reason the sysop reads in the log and on stderr.
TEST(OpenCallerLineTest, FailureTextsNameTheSettingAndTheReason) {
  const std::pair<std::string, std::string> cases[] = {
      {"stdoi", "stdoi: not a device, stdio, fd:N or telnet:N"},
      {"/nonexistent/ttyS0", "/nonexistent/ttyS0: No such file or directory"},
      {"fd:x", "fd:x: bad descriptor number"},
  };
  for (const auto& [setting, text] : cases) {
    try {
      OpenCallerLine(setting, "2400");
      ADD_FAILURE() << "accepted " << setting;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.what(), text);
    }
  }
}

TEST(CallerDescriptorsTest, StdioAndInheritedDescriptors) {
  EXPECT_EQ(CallerDescriptors("STDIO"), (std::vector<int>{0, 1}));
  EXPECT_EQ(CallerDescriptors("fd:7"), std::vector<int>{7});
  EXPECT_EQ(CallerDescriptors("telnet:9"), std::vector<int>{9});
  EXPECT_TRUE(CallerDescriptors("fd:x").empty());
  EXPECT_TRUE(CallerDescriptors("/dev/ttyS0").empty());
}

TEST(OpenLocalConsoleTest, NoneAutoAndADevicePath) {
  EXPECT_EQ(OpenLocalConsole("none", false), nullptr);
  EXPECT_EQ(OpenLocalConsole("NONE", false), nullptr);
  EXPECT_EQ(OpenLocalConsole("auto", true), nullptr);  // the caller has the terminal

  FdPair pty;
  std::string device;
  ASSERT_TRUE(MakePty(pty, &device));
  auto console = OpenLocalConsole(device, true);
  ASSERT_NE(dynamic_cast<TerminalConsole*>(console.get()), nullptr);
  console->Print("hi");
  console->Flush();
  EXPECT_NE(testing::ReadWritten(pty.a, pty.b).find("hi"), std::string::npos);
  EXPECT_THROW(OpenLocalConsole("/dev/null", false), Failure);
}

}  // namespace
}  // namespace platform
