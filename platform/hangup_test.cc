#include "platform/hangup.h"

#include <gtest/gtest.h>

#include <csignal>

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
