#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/line.h"
#include "platform/random.h"
#include "platform/waiter.h"

namespace testing_support {

// A scripted caller: bytes queued by the test arrive one by one; everything
// the door sends is kept in `sent`.
class FakeLine : public platform::Line {
 public:
  void Type(const std::string& bytes) { input_.insert(input_.end(), bytes.begin(), bytes.end()); }
  bool ByteWaiting() override;
  int ReadByte() override;
  void Write(std::string_view bytes) override { sent.append(bytes); ++writes; }
  bool CarrierPresent() override;
  void RaiseDtr() override { dtr_raised = true; }
  void Close() override { closed = true; }

  // Drops the carrier when the door looks for a key after the script's end.
  void HangUpWhenDone() { hang_up_when_done_ = true; }
  void DropCarrier() { carrier_ = false; }
  // Drops the carrier after `n` more bytes have been written.
  void DropCarrierAfterWrites(int n) { drop_after_writes_ = writes + n; }

  std::string sent;
  int writes = 0;
  bool dtr_raised = false;
  bool closed = false;

 private:
  std::deque<char> input_;
  bool carrier_ = true;
  bool hang_up_when_done_ = false;
  int drop_after_writes_ = -1;
};

// A clock the test sets by hand; Sleep moves it on.
class FakeClock : public platform::Clock {
 public:
  platform::TimeOfDay Now() const override { return now_; }
  platform::Date Today() const override { return today_; }
  void Sleep(int milliseconds) override {
    Advance(milliseconds / 1000.0);
    if (on_sleep) on_sleep();
  }
  // Runs at every sleep, for a test that looks at what was sent by then.
  std::function<void()> on_sleep;

  void Set(int hour, int minute, int second) { now_ = {hour, minute, second, 0}; }
  void SetDate(int year, int month, int day) { today_ = {year, month, day}; }
  // Moves time on, past midnight into the next day where it comes to that.
  void Advance(double seconds);

 private:
  platform::TimeOfDay now_{14, 5, 33, 0};
  platform::Date today_{1990, 12, 19};
};

// Waiting costs no real time in tests: the fake clock moves on instead, so a
// caller who types nothing more reaches the keyboard time-out.
class FakeWaiter : public platform::Waiter {
 public:
  explicit FakeWaiter(FakeClock& clock) : clock_(clock) {}
  void WaitForInput(int milliseconds) override {
    ++waits;
    clock_.Advance(milliseconds / 1000.0);
    if (on_wait) on_wait();
  }
  int waits = 0;
  // Runs at every wait: a test's sysop presses keys while the door waits.
  std::function<void()> on_wait;

 private:
  FakeClock& clock_;
};

// Draws taken from a list, then repeating the last one.
class ListRandom : public platform::Random {
 public:
  explicit ListRandom(std::vector<double> fractions) : fractions_(std::move(fractions)) {}
  double Fraction() override;

 private:
  std::vector<double> fractions_;
  size_t next_ = 0;
};

// The fraction that makes Random::WholeUpTo(n) come out as `value`.
inline double Draw(int value, int n) { return (value + 0.5) / (n + 1); }

}  // namespace testing_support
