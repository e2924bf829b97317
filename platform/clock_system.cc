/*
 * Reads the machine's real-time clock as local time and sleeps; time and date share one helper,
 * which converts again only when the second has changed.
 */
#include "platform/clock_system.h"

#include <cerrno>
#include <ctime>

namespace platform {

std::tm SystemClock::LocalNow(long* nanoseconds) const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  if (now.tv_sec != converted_second_) {
    localtime_r(&now.tv_sec, &converted_);
    converted_second_ = now.tv_sec;
  }
  if (nanoseconds != nullptr) *nanoseconds = now.tv_nsec;
  return converted_;
}

TimeOfDay SystemClock::Now() const {
  long nanoseconds = 0;
  std::tm local = LocalNow(&nanoseconds);
  // A leap second reads as 60; the door counts seconds since midnight and
  // wants them below 86400.
  int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  // Divides down to whole hundredths: 987,654,321 nanoseconds give 98, so the result stays within
  // 0 to 99.
  return {local.tm_hour, local.tm_min, second, static_cast<int>(nanoseconds / 10'000'000)};
}

Date SystemClock::Today() const {
  std::tm local = LocalNow(nullptr);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void SystemClock::Sleep(int milliseconds) {
  if (milliseconds <= 0) return;
  timespec left{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1'000'000};
  // When a signal interrupts it, nanosleep leaves the unslept rest in left, so the next round
  // waits only for that.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace platform
