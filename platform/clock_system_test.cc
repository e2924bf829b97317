#include "platform/clock_system.h"

#include <gtest/gtest.h>
#include <sys/time.h>

#include <csignal>
#include <ctime>

namespace platform {
namespace {

Date DateOf(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

double SecondsOf(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60 + local.tm_sec;
}

bool Same(const Date& a, const Date& b) { return a.year == b.year && a.month == b.month && a.day == b.day; }

TEST(SystemClockTest, ReadsLocalTimeAndDate) {
  SystemClock clock;
  std::time_t before = std::time(nullptr);
  TimeOfDay now = clock.Now();
  Date today = clock.Today();
  std::time_t after = std::time(nullptr);

  EXPECT_TRUE(Same(today, DateOf(before)) || Same(today, DateOf(after)));
  // time() reads a coarser clock that may lag the precise one by a tick, so
  // the precise reading can already show the next second.
  double first = SecondsOf(before), last = SecondsOf(after) + 2;
  if (first < last) {  // midnight did not pass meanwhile
    EXPECT_GE(SecondsSinceMidnight(now), first);
    EXPECT_LT(SecondsSinceMidnight(now), last);
  }
  EXPECT_GE(now.centisecond, 0);
  EXPECT_LE(now.centisecond, 99);
  EXPECT_LE(now.second, 59);
}

extern "C" void OnTick(int) {}

TEST(SystemClockTest, SleepLastsItsTimeThroughSignals) {
  struct sigaction action {};
  action.sa_handler = OnTick;
  sigemptyset(&action.sa_mask);
  struct sigaction old {};
  sigaction(SIGALRM, &action, &old);
  itimerval ticks{{0, 2'000}, {0, 2'000}};
  setitimer(ITIMER_REAL, &ticks, nullptr);

  timespec start{}, end{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  SystemClock().Sleep(60);
  clock_gettime(CLOCK_MONOTONIC, &end);

  itimerval off{};
  setitimer(ITIMER_REAL, &off, nullptr);
  sigaction(SIGALRM, &old, nullptr);
  double slept_ms = static_cast<double>(end.tv_sec - start.tv_sec) * 1000.0 +
                    static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e6;
  EXPECT_GE(slept_ms, 60.0);  // interrupted every 2 ms, yet not cut short
}

}  // namespace
}  // namespace platform
