#include "platform/poll_waiter.h"

#include <gtest/gtest.h>
#include <sys/time.h>

#include <climits>
#include <csignal>

#include "platform/test_descriptors.h"

namespace platform {
namespace {

using testing::FdPair;

// Waits here are "for ever": a waiter that does not return on input or on
// a signal hangs the test instead of passing it.
constexpr int kForever = INT_MAX;

TEST(PollWaiterTest, ReturnsWhenInputIsWaiting) {
  FdPair idle, busy;
  ASSERT_TRUE(MakeSocketPair(idle));
  ASSERT_TRUE(MakeSocketPair(busy));
  PollWaiter waiter({-1, idle.a});
  waiter.Watch(-1);
  waiter.Watch(busy.a);
  waiter.Watch(busy.a);
  EXPECT_EQ(waiter.Watched(), (std::vector<int>{idle.a, busy.a}));
  testing::WriteAll(busy.b, "k");
  waiter.WaitForInput(kForever);
  EXPECT_EQ(waiter.Watched().size(), 2u);
}

TEST(PollWaiterTest, StopsWatchingADescriptorThatHungUp) {
  FdPair alive, gone;
  ASSERT_TRUE(MakePipe(alive));
  ASSERT_TRUE(MakePipe(gone));
  PollWaiter waiter({alive.a, gone.a});
  gone.CloseB();
  waiter.WaitForInput(kForever);
  EXPECT_EQ(waiter.Watched(), std::vector<int>{alive.a});
}

extern "C" void OnAlarm(int) {}

// The hang-up signals must end a wait at once, with or without descriptors.
TEST(PollWaiterTest, ASignalEndsTheWait) {
  struct sigaction action {};
  action.sa_handler = OnAlarm;
  sigemptyset(&action.sa_mask);
  struct sigaction old {};
  sigaction(SIGALRM, &action, &old);
  FdPair idle;
  ASSERT_TRUE(MakeSocketPair(idle));
  for (std::vector<int> fds : {std::vector<int>{}, std::vector<int>{idle.a}}) {
    PollWaiter waiter(fds);
    // Again and again, not once: a single signal might come before the
    // wait has begun on a busy machine, and the wait would then go on.
    itimerval ticks{{0, 20'000}, {0, 20'000}};
    setitimer(ITIMER_REAL, &ticks, nullptr);
    waiter.WaitForInput(kForever);
    itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
  }
  sigaction(SIGALRM, &old, nullptr);
}

}  // namespace
}  // namespace platform
