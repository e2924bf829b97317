#include "platform/hangup.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <future>
#include <string>
#include <thread>

#include "platform/fd_io.h"
#include "platform/line_stream.h"
#include "platform/test_descriptors.h"

namespace platform {
namespace {

TEST(HangupTest, HangupAndTerminateSignalsDropEveryLinesCarrier) {
  testing::FdPair pair;
  ASSERT_TRUE(MakeSocketPair(pair));
  StreamLine line(pair.a, pair.a, false);  // installs the handlers
  ASSERT_TRUE(HangupHandlersInstalled());
  for (int signal : {SIGHUP, SIGTERM}) {
    ClearHangup();
    EXPECT_TRUE(line.CarrierPresent());
    std::raise(signal);
    EXPECT_TRUE(HangupSignalled()) << signal;
    EXPECT_FALSE(line.CarrierPresent()) << signal;
  }
  ClearHangup();
  EXPECT_TRUE(line.CarrierPresent());
}

// A caller's side that stops reading must not hold the door in a write
// through the signal that tells it to end.
TEST(HangupTest, SignalEndsAWriteBlockedOnAFullPipe) {
  InstallHangupHandlers();
  ClearHangup();
  std::signal(SIGPIPE, SIG_IGN);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string block(1 << 20, 'x');  // more than any pipe holds
  std::promise<bool> written;
  std::future<bool> result = written.get_future();
  std::thread writer([&] { written.set_value(WriteWhole(fds[1], block, 30000, false, true)); });
  pthread_t writer_thread = writer.native_handle();
  // The signal goes once the pipe is full: the writer is then inside its
  // write, however slowly a busy machine let it get there.
  bool full = false;
  for (int step = 0; step < 60'000 && !full; ++step) {
    pollfd room{fds[1], POLLOUT, 0};
    full = poll(&room, 1, 0) == 0;
    if (!full) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(full);
  pthread_kill(writer_thread, SIGTERM);
  // The limit only keeps a stuck write from hanging the run.
  bool ended = result.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
  close(fds[0]);  // a stuck write fails now, so the test can end
  writer.join();
  EXPECT_TRUE(ended);
  if (ended) {
    EXPECT_FALSE(result.get());
  }
  close(fds[1]);
  ClearHangup();
}

TEST(HangupTest, BothSignalsShareOneHandlerThatInterruptsWaits) {
  InstallHangupHandlers();
  struct sigaction first {};
  sigaction(SIGHUP, nullptr, &first);
  InstallHangupHandlers();
  struct sigaction second {};
  sigaction(SIGTERM, nullptr, &second);
  EXPECT_EQ(first.sa_handler, second.sa_handler);
  EXPECT_NE(first.sa_handler, SIG_DFL);
  EXPECT_EQ(first.sa_flags & SA_RESTART, 0);
}

}  // namespace
}  // namespace platform
