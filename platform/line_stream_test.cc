#include "platform/line_stream.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "platform/failure.h"
#include "platform/hangup.h"
#include "platform/line_telnet.h"
#include "platform/test_descriptors.h"

namespace platform {
namespace {

using testing::FdPair;

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

std::string ReadAll(Line& line) {
  std::string got;
  while (line.ByteWaiting()) got += static_cast<char>(line.ReadByte());
  return got;
}

TEST(StreamLineTest, SocketPassesEveryByteUnchangedBothWays) {
  FdPair pair;
  ASSERT_TRUE(MakeSocketPair(pair));
  StreamLine line(pair.a, pair.a, false);
  EXPECT_EQ(line.PollFd(), pair.a);
  EXPECT_FALSE(line.ByteWaiting());
  EXPECT_EQ(line.ReadByte(), -1);

  line.Write(AllBytes());
  EXPECT_EQ(testing::ReadCount(pair.b, 256), AllBytes());

  testing::WriteAll(pair.b, AllBytes());
  ASSERT_TRUE(testing::AwaitInput(pair.a));
  EXPECT_EQ(ReadAll(line), AllBytes());
  EXPECT_TRUE(line.CarrierPresent());
}

// Keys sent just before a hang-up are all acted on, and the answer to the
// last one still reaches the caller: the line is lost only when the door
// looks for a key after the last byte.
TEST(StreamLineTest, EndOfInputLosesTheCarrierOnlyWhenALookForAKeyFindsNothingLeft) {
  for (bool socket : {false, true}) {
    FdPair in, out;
    ASSERT_TRUE(socket ? MakeSocketPair(in) : MakePipe(in));
    ASSERT_TRUE(MakePipe(out));
    StreamLine line(in.a, out.b, false);
    testing::WriteAll(in.b, "\r\r");
    in.CloseB();
    ASSERT_TRUE(testing::AwaitInput(in.a));
    EXPECT_TRUE(line.CarrierPresent());
    EXPECT_EQ(line.ReadByte(), '\r');
    EXPECT_TRUE(line.CarrierPresent());
    EXPECT_EQ(line.ReadByte(), '\r');
    EXPECT_TRUE(line.CarrierPresent()) << "the last key's answer must still go out";
    line.Write("ok");
    EXPECT_EQ(testing::ReadCount(out.a, 2), "ok");
    EXPECT_FALSE(line.ByteWaiting());
    EXPECT_FALSE(line.CarrierPresent());
    EXPECT_EQ(line.ReadByte(), -1);
  }
}

TEST(StreamLineTest, PeerShutdownIsNoticedWhileTheDoorOnlyWrites) {
  FdPair pair;
  ASSERT_TRUE(MakeSocketPair(pair));
  StreamLine line(pair.a, pair.a, false);
  line.Write("hello");
  EXPECT_TRUE(line.CarrierPresent());
  pair.CloseB();
  EXPECT_FALSE(line.CarrierPresent());
}

TEST(StreamLineTest, HangupSignalEndsTheCallWithKeysStillUnread) {
  FdPair in, out;
  ASSERT_TRUE(MakePipe(in));
  ASSERT_TRUE(MakePipe(out));
  StreamLine line(in.a, out.b, false);
  ClearHangup();
  testing::WriteAll(in.b, "abc");
  EXPECT_TRUE(line.CarrierPresent());
  std::raise(SIGHUP);
  EXPECT_FALSE(line.CarrierPresent());
  ClearHangup();
}

TEST(StreamLineTest, WriteToAClosedPipeLosesTheCarrierWithoutKillingTheDoor) {
  FdPair in, out;
  ASSERT_TRUE(MakePipe(in));
  ASSERT_TRUE(MakePipe(out));
  StreamLine line(in.a, out.b, false);
  out.CloseA();
  line.Write("anyone there?");  // EPIPE, and SIGPIPE must be ignored
  EXPECT_FALSE(line.CarrierPresent());
  line.Write("still alive");
  EXPECT_FALSE(line.CarrierPresent());
}

TEST(StreamLineTest, ACallerWhoStopsReadingLosesTheCarrierAndTheBbsDescriptorKeepsItsFlags) {
  // Should the write block after all, the alarm ends the test.
  alarm(20);
  for (bool pty : {false, true}) {
    FdPair in, out;
    ASSERT_TRUE(MakePipe(in));
    ASSERT_TRUE(pty ? MakePty(out) : MakePipe(out));
    int caller_end = out.b;  // the door writes here; nobody reads the other end
    int flags = fcntl(caller_end, F_GETFL);
    StreamLine line(in.a, caller_end, false);
    line.SetWriteStall(50);
    line.Write(std::string(1 << 20, 'x'));
    EXPECT_FALSE(line.CarrierPresent()) << (pty ? "pty" : "pipe");
    line.Close();
    EXPECT_EQ(fcntl(caller_end, F_GETFL), flags) << (pty ? "pty" : "pipe");
  }
  alarm(0);
}

TEST(StreamLineTest, ACallerWhoReadsSlowlyButSteadilyKeepsTheCallUntilHeStops) {
  alarm(30);
  FdPair tcp;
  ASSERT_TRUE(MakeTcpPair(tcp, 4096));
  // A large send buffer, as the system grows one for a fast connection:
  // it frees a third of itself long after the stall, though the caller
  // takes some bytes every few milliseconds.
  int send_buffer = 1 << 20;
  ASSERT_EQ(setsockopt(tcp.a, SOL_SOCKET, SO_SNDBUF, &send_buffer, sizeof send_buffer), 0);
  TelnetLine line(tcp.a, false);
  line.SetWriteStall(1000);
  std::atomic<bool> stopped{false};
  std::thread caller([&] {
    // 64 KB a second, 640 bytes every 10 ms, for three stalls' time.
    char buffer[640];
    for (int tick = 0; tick < 300; ++tick) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      for (size_t got = 0; got < sizeof buffer;) {
        ssize_t n = recv(tcp.b, buffer, sizeof buffer - got, MSG_DONTWAIT);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
      }
    }
    stopped = true;
  });
  line.Write(std::string(16 << 20, 'x'));  // far more than he reads
  bool dropped_after_he_stopped = stopped;
  caller.join();
  alarm(0);
  EXPECT_TRUE(dropped_after_he_stopped);
  EXPECT_FALSE(line.CarrierPresent());
}

TEST(StreamLineTest, WriteToAClosedSocketLosesTheCarrier) {
  FdPair in, pair;
  ASSERT_TRUE(MakePipe(in));
  ASSERT_TRUE(MakeSocketPair(pair));
  StreamLine line(in.a, pair.a, false);
  pair.CloseB();
  EXPECT_TRUE(line.CarrierPresent());
  line.Write("x");
  EXPECT_FALSE(line.CarrierPresent());
}

TEST(StreamLineTest, CloseClosesOnlyOwnedDescriptors) {
  FdPair owned, borrowed;
  ASSERT_TRUE(MakeSocketPair(owned));
  ASSERT_TRUE(MakeSocketPair(borrowed));
  {
    StreamLine line(borrowed.a, borrowed.a, false);
    line.Close();
    line.Write("after close");
    EXPECT_EQ(line.ReadByte(), -1);
  }
  EXPECT_EQ(fcntl(borrowed.a, F_GETFD), 0);
  StreamLine line(owned.a, owned.a, true);
  // An owned connection is not handed on to programs the door starts (the
  // sysop's shell); a borrowed one is left as it came.
  auto shell_has = [](int fd) {
    std::string probe = "exec 2>/dev/null; : <&" + std::to_string(fd);
    return std::system(probe.c_str()) == 0;
  };
  EXPECT_FALSE(shell_has(owned.a));
  EXPECT_TRUE(shell_has(borrowed.a));
  line.Close();
  EXPECT_EQ(fcntl(owned.a, F_GETFD), -1);
  owned.a = -1;
}

TEST(StreamLineTest, RefusesADescriptorThatIsNotOpen) {
  FdPair pair;
  ASSERT_TRUE(MakeSocketPair(pair));
  int closed = dup(pair.a);
  close(closed);
  try {
    StreamLine line(closed, closed, false);
    FAIL() << "no failure for a closed descriptor";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), EBADF);
    EXPECT_GE(failure.location(), 100);
    EXPECT_LE(failure.location(), 999);
  }
}

}  // namespace
}  // namespace platform
