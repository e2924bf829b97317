/*
 * Opens settings on real descriptors (socket pairs, pipes and pseudo-terminals) and checks which
 * class comes back, which bytes cross, who closes the descriptor, and the location and text of
 * each Failure. Where a line takes over one end of a pair, the test sets that end to -1 after the
 * line has closed it, so the pair no longer holds a number that is not its own. Further tests
 * cover the setting made from a drop file's handle, the list of caller descriptors and the local
 * console.
 */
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
  // Rules out a TelnetLine even if that class should itself count as a StreamLine.
  EXPECT_EQ(dynamic_cast<TelnetLine*>(line.get()), nullptr);
  EXPECT_EQ(line->PollFd(), plain.a);
  // Byte 255 tells the two kinds apart: a stream sends it once, a telnet line would double it.
  line->Write("\xFFok");
  EXPECT_EQ(testing::ReadCount(plain.b, 3), "\xFFok");
  line->Close();
  EXPECT_EQ(fcntl(plain.a, F_GETFD), -1);  // the door's copy is closed at the end
  plain.a = -1;

  // The capital T also shows that the prefix is matched in any case.
  auto spoken = OpenCallerLine("Telnet:" + std::to_string(telnet.a), "");
  ASSERT_NE(dynamic_cast<TelnetLine*>(spoken.get()), nullptr);
  EXPECT_EQ(testing::ReadCount(telnet.b, TelnetLine::kNegotiation.size()), TelnetLine::kNegotiation);
  spoken.reset();
  telnet.a = -1;
}

TEST(OpenCallerLineTest, SocketLineSendsAndTakesBytesAsTheyAre) {
  FdPair pair;
  ASSERT_TRUE(MakeSocketPair(pair));
  auto line = OpenCallerLine("socket:" + std::to_string(pair.a), "");
  EXPECT_EQ(dynamic_cast<TelnetLine*>(line.get()), nullptr);
  // A telnet line would send its offer and then four bytes of 255; here the first four bytes to
  // arrive must be the ones written.
  line->Write(std::string_view("\xFF\xFFok", 4));
  EXPECT_EQ(testing::ReadCount(pair.b, 4), std::string_view("\xFF\xFFok", 4));  // no negotiation went first
  // A telnet line would drop the three-byte command and the NUL after the carriage return, leaving
  // one byte of these five. The explicit length keeps the NUL in the literal.
  testing::WriteAll(pair.b, std::string_view("\xFF\xFD\x01\r\0", 5));
  EXPECT_EQ(testing::ReadFromLine(*line, 5), std::string_view("\xFF\xFD\x01\r\0", 5));
  line.reset();
  pair.a = -1;
}

// A pipe where a socket belongs: the door must neither speak to it nor
// reopen its read end for writing, where it would read back its own output.
TEST(OpenCallerLineTest, APipeIsNoSocketAndNoLineBothWays) {
  FdPair pipe_ends;
  ASSERT_TRUE(MakePipe(pipe_ends));
  const std::string fd = std::to_string(pipe_ends.a);
  // The first two are refused by the socket check before any line is made. The third passes that
  // by and fails in StreamLine, which needs a descriptor open both ways.
  const std::pair<std::string, std::string> cases[] = {
      {"telnet:" + fd, "telnet:" + fd + ": descriptor " + fd + " is not a socket"},
      {"socket:" + fd, "socket:" + fd + ": descriptor " + fd + " is not a socket"},
      {"fd:" + fd, "fd:" + fd + ": descriptor " + fd + " is open for reading only"},
  };
  for (const auto& [setting, text] : cases) {
    try {
      OpenCallerLine(setting, "");
      ADD_FAILURE() << "accepted " << setting;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.what(), text);
    }
    EXPECT_GE(fcntl(pipe_ends.a, F_GETFD), 0) << setting;  // left open for the BBS
  }
  // With the write end closed, reading an empty pipe returns 0 at once; left open, the read would
  // block. A byte written earlier would make it return 1.
  close(pipe_ends.b);
  pipe_ends.b = -1;
  char byte;
  EXPECT_EQ(read(pipe_ends.a, &byte, 1), 0);  // nothing was ever written into it
}

TEST(SocketHandleSettingTest, ASocketIsSpokenToAsTheSettingOrItsFirstByteSays) {
  FdPair quiet, telnet_first;
  ASSERT_TRUE(MakeSocketPair(quiet));
  ASSERT_TRUE(MakeSocketPair(telnet_first));
  testing::WriteAll(telnet_first.b, "\xFF\xFD\x01");
  // Starts out filled, to show that a successful call empties it.
  std::string warning = "left over";
  // The flag alone decides here, as nothing is waiting on this socket; the third call gets the
  // same answer from the waiting byte 255 with the flag off.
  EXPECT_EQ(SocketHandleSetting(quiet.a, true, warning), "telnet:" + std::to_string(quiet.a));
  EXPECT_EQ(warning, "");
  EXPECT_EQ(SocketHandleSetting(quiet.a, false, warning), "socket:" + std::to_string(quiet.a));
  EXPECT_EQ(SocketHandleSetting(telnet_first.a, false, warning), "telnet:" + std::to_string(telnet_first.a));
  // Read from the door's own end: all three bytes are still there, so the look at the first one
  // consumed nothing.
  EXPECT_EQ(testing::ReadCount(telnet_first.a, 3), "\xFF\xFD\x01");  // only looked at
}

TEST(SocketHandleSettingTest, NoOpenSocketTakesStandardInputAndOutput) {
  FdPair pipe_ends;
  ASSERT_TRUE(MakePipe(pipe_ends));
  // Duplicating and closing gives a number that was just valid and is now free. It stays so only
  // while nothing else is opened before the cases run.
  int closed = dup(pipe_ends.a);
  close(closed);
  const std::pair<long, std::string> cases[] = {
      {0, "the socket handle is 0"},
      {-1, "the socket handle is -1"},
      {closed, "socket handle " + std::to_string(closed) + " is not open"},
      {pipe_ends.a, "socket handle " + std::to_string(pipe_ends.a) + " is not a socket"},
  };
  for (const auto& [handle, why] : cases) {
    std::string warning;
    // The telnet flag is on for all four handles and makes no difference once there is no socket.
    // The test needs its own standard input and output open, or the call throws.
    EXPECT_EQ(SocketHandleSetting(handle, true, warning), "stdio") << handle;
    EXPECT_EQ(warning, why + "; taking the caller on standard input and output");
  }
}

TEST(OpenCallerLineTest, StdioIsAStreamOnStandardInputAndOutput) {
  auto line = OpenCallerLine("stdio", "9600");
  ASSERT_NE(dynamic_cast<StreamLine*>(line.get()), nullptr);
  // A line over two descriptors is polled on the one it reads from, which is standard input.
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
  // The speed belongs to the terminal device, not to one descriptor, so what the line set is
  // visible through the test's own end.
  ASSERT_EQ(tcgetattr(pty.b, &t), 0);
  EXPECT_EQ(cfgetospeed(&t), B9600);
}

TEST(OpenCallerLineTest, BadSettingsFail) {
  FdPair pair;
  ASSERT_TRUE(MakeSocketPair(pair));
  int closed = dup(pair.a);
  close(closed);
  // The number is the failure's location. A closed descriptor gives 150 under "fd:" but 500 under
  // "telnet:" and "socket:", because only these two are checked before the line is made. The
  // numbers 100 and 520 to 523 likewise come from the code that opens the device or connects.
  const std::pair<std::string, int> cases[] = {
      {"fd:", 500},         {"fd:x", 500},     {"fd:-1", 500},
      {"fd:3x", 500},       {"fd: 3", 500},    {"telnet:", 500},
      {"fd:99999999999", 500}, {"fd:" + std::to_string(closed), 150}, {"telnet:" + std::to_string(closed), 500},
      {"socket:" + std::to_string(closed), 500}, {"socket:", 500},
      {"/nonexistent/ttyS0", 100}, {"stdoi", 501}, {"ttyS0", 501}, {"", 501},
      {"tcp:127.0.0.1:0", 520}, {"tcp:127.0.0.1:65536", 520}, {"tcp:127.0.0.1:x", 520}, {"tcp:2323", 520},
      {"tcp:", 520}, {"unix:", 520}, {"unix:/nonexistent/bbs.sock", 522}, {"unix:/dev/null", 523},
  };
  for (const auto& [setting, location] : cases) {
    try {
      OpenCallerLine(setting, "2400");
      ADD_FAILURE() << "accepted " << setting;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.location(), location) << setting;
      // Holds for the empty setting too, whose text then begins with ": ".
      EXPECT_TRUE(std::string(failure.what()).starts_with(setting + ": ")) << failure.what();
    }
  }
}

// The reason the sysop reads in the log and on stderr.
TEST(OpenCallerLineTest, FailureTextsNameTheSettingAndTheReason) {
  const std::pair<std::string, std::string> cases[] = {
      {"stdoi", "stdoi: not a device, stdio, fd:N, socket:N, telnet:N, tcp:HOST:PORT or unix:PATH"},
      {"/nonexistent/ttyS0", "/nonexistent/ttyS0: No such file or directory"},
      {"fd:x", "fd:x: bad descriptor number"},
      {"tcp:localhost:70000", "tcp:localhost:70000: the port \"70000\" is not a number from 1 to 65535"},
      {"unix:/dev/null", "unix:/dev/null: not a socket"},
      {"unix:/nonexistent/bbs.sock", "unix:/nonexistent/bbs.sock: No such file or directory"},
  };
  for (const auto& [setting, text] : cases) {
    try {
      OpenCallerLine(setting, "2400");
      ADD_FAILURE() << "accepted " << setting;
    } catch (const Failure& failure) {
      // The whole text is compared, so a setting put in front twice, or not at all, fails as well.
      EXPECT_EQ(failure.what(), text);
    }
  }
}

TEST(CallerDescriptorsTest, StdioAndInheritedDescriptors) {
  EXPECT_EQ(CallerDescriptors("STDIO"), (std::vector<int>{0, 1}));
  // Descriptor 7 need not be open: the number is only read from the text, and its state is not
  // looked at.
  EXPECT_EQ(CallerDescriptors("fd:7"), std::vector<int>{7});
  EXPECT_EQ(CallerDescriptors("telnet:9"), std::vector<int>{9});
  EXPECT_EQ(CallerDescriptors("Socket:4"), std::vector<int>{4});
  EXPECT_TRUE(CallerDescriptors("tcp:localhost:23").empty());
  EXPECT_TRUE(CallerDescriptors("fd:x").empty());
  EXPECT_TRUE(CallerDescriptors("/dev/ttyS0").empty());
}

TEST(OpenLocalConsoleTest, NoneAutoAndADevicePath) {
  EXPECT_EQ(OpenLocalConsole("none", false), nullptr);
  EXPECT_EQ(OpenLocalConsole("NONE", false), nullptr);
  // Answered before the terminals are looked at, so the result is the same whether or not the
  // tests run on a terminal.
  EXPECT_EQ(OpenLocalConsole("auto", true), nullptr);  // the caller has the terminal

  FdPair pty;
  std::string device;
  ASSERT_TRUE(MakePty(pty, &device));
  // The flag is on, yet a console opens: it counts for "auto" only, not for a device path.
  auto console = OpenLocalConsole(device, true);
  ASSERT_NE(dynamic_cast<TerminalConsole*>(console.get()), nullptr);
  console->Print("hi");
  console->Flush();
  EXPECT_NE(testing::ReadWritten(pty.a, pty.b).find("hi"), std::string::npos);
  // /dev/null exists and can be opened, so what fails is its not being a terminal.
  EXPECT_THROW(OpenLocalConsole("/dev/null", false), Failure);
}

}  // namespace
}  // namespace platform
