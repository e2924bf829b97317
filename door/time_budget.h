#pragma once

#include <string>

namespace door {

// Seconds from `earlier` to `later`, both seconds since midnight, allowing
// for one midnight in between.
double SecondsBetween(double earlier, double later);

// The caller's time for the call: what is left of it, the warnings it has
// called for, and when he last typed. Every time of day is in seconds since
// midnight.
class TimeBudget {
 public:
  // The time the BBS gave the call, and the minutes of it the sysop gave.
  void Grant(double seconds_left, double credit_minutes = 0);
  // The charging starts when the call does.
  void StartCharging(double now) { last_tick_ = now; }
  // The sysop's temporary time, given or taken; time given back re-arms
  // the warnings, so that they come again as it runs low.
  void Adjust(double seconds);
  void KeyTyped(double now) { last_key_ = now; }
  // Charges the time since the last charge.
  void Charge(double now);
  double IdleSeconds(double now) const { return SecondsBetween(last_key_, now); }
  // The idle caller is warned once a wait: until he types again.
  void MarkIdleWarned() { idle_warned_at_ = last_key_; }
  bool IdleWarned() const { return idle_warned_at_ == last_key_; }

  // Arms the warning the time left has reached, if it was not given yet;
  // returns the last stage armed, 1 (five minutes) to 6 (none).
  int ArmWarnings();
  bool WarningPending() const { return !pending_warning_.empty(); }
  // The pending warning, which is then no longer pending.
  std::string TakeWarning();

  double SecondsLeft() const { return seconds_left_; }
  double CreditMinutes() const { return credit_minutes_; }
  // Whole minutes left, as the caller and the sysop are shown them.
  long MinutesLeft() const;

 private:
  double seconds_left_ = 0;
  double credit_minutes_ = 0;
  double last_tick_ = 0;
  double last_key_ = 0;
  double idle_warned_at_ = -1;
  int warning_stage_ = 0;
  std::string pending_warning_;
};

}  // namespace door
