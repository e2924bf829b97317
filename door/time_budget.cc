/*
 * Keeps the running account of a call's time. Charge takes off what has passed since the last
 * tick, so it has to run before ArmWarnings, which compares the rest with a falling table; the
 * text armed stays pending until TakeWarning hands it out.
 */
#include "door/time_budget.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "door/numbers.h"

namespace door {
namespace {

struct Warning {
  double below_seconds;
  const char* text;
};

constexpr Warning kWarnings[] = {
    {301, "CAUTION: Auto return to BBS in (5) min.!"}, {241, "CAUTION: Auto return to BBS in (4) min.!"},
    {181, "CAUTION: Auto return to BBS in (3) min.!"}, {121, "CAUTION: Auto return to BBS in (2) min.!"},
    {61, "CAUTION: Auto return to BBS in (1) min.!"},  {1, "CAUTION: Auto return to BBS in (0) min.!"},
};

}  // namespace

// A later time with the smaller number means midnight has passed: from 86390 to 10 is 10 + 10 = 20
// seconds.
double SecondsBetween(double earlier, double later) {
  return earlier <= later ? later - earlier : (86400 - earlier) + later;
}

void TimeBudget::Grant(double seconds_left, double credit_minutes) {
  seconds_left_ = seconds_left;
  credit_minutes_ = credit_minutes;
}

void TimeBudget::Adjust(double seconds) {
  seconds_left_ += seconds;
  credit_minutes_ += seconds / 60;
  // MinutesLeft rounds, so anything above 270 seconds already counts as five minutes here.
  if (seconds > 0 && MinutesLeft() >= 5 && warning_stage_ > 0) warning_stage_ = 0;
}

void TimeBudget::Charge(double now) {
  seconds_left_ -= SecondsBetween(last_tick_, now);
  last_tick_ = now;
}

int TimeBudget::ArmWarnings() {
  // The stages stand in falling order: above the first, none is due.
  static_assert(std::is_sorted(std::begin(kWarnings), std::end(kWarnings),
                               [](const Warning& a, const Warning& b) { return a.below_seconds > b.below_seconds; }));
  if (seconds_left_ >= kWarnings[0].below_seconds) return warning_stage_;
  // Stages passed in one go overwrite each other's text: from stage 0, 170 seconds left arms 1, 2
  // and 3 and keeps the (3) min. text.
  for (int stage = 1; stage <= 6; ++stage) {
    const Warning& warning = kWarnings[stage - 1];
    if (seconds_left_ < warning.below_seconds && warning_stage_ < stage) {
      warning_stage_ = stage;
      pending_warning_ = warning.text;
    }
  }
  return warning_stage_;
}

std::string TimeBudget::TakeWarning() { return std::exchange(pending_warning_, {}); }

long TimeBudget::MinutesLeft() const { return RoundHalfEven(seconds_left_ / 60); }

}  // namespace door
