#pragma once

// The daily run as the campaign drives it: a child of its own, started,
// killed and started again beside the playing doors.

#include <sys/types.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "bench/campaign_doors.h"

namespace campaign {

// `skuleven -q BULLETIN` in a door directory, its report appended to `log`.
class DailyRun {
 public:
  DailyRun(std::string program, std::string dir, std::string log);
  // A run still going when the campaign gives up is killed with it.
  ~DailyRun() { Kill(); }
  DailyRun(const DailyRun&) = delete;
  DailyRun& operator=(const DailyRun&) = delete;
  void Start();
  // Whether it still runs; once it has ended, its end is timed.
  bool Running();
  // SIGKILL; true when it was still running to be killed.
  bool Kill();
  // Waits for it to end; its exit status (-1 when killed).
  int Finish();
  // How long the last run took, from its start to the first Running() that
  // found it ended.
  double LastMs() const { return last_ms_; }

 private:
  void Ended(int status);
  std::string program_, dir_, log_;
  pid_t pid_ = -1;
  std::chrono::steady_clock::time_point started_;
  double last_ms_ = 0;
  int exit_code_ = -1;
};

// The daily run's life in a kill round: started once a quarter of the
// doors' keys are typed, killed after a random time up to `run_ms` (how
// long a whole run takes among the doors), started again a second later
// while the doors go on saving, `kills` times; then let run to its end.
class KillSchedule {
 public:
  KillSchedule(DailyRun& run, const std::vector<Door>& doors, int kills, double run_ms, std::mt19937& draws)
      : run_(run), doors_(doors), kills_(kills), run_ms_(run_ms), draws_(draws) {}

  // Takes the next step when its time has come; call it often.
  void Tick();
  bool Done() const { return phase_ == kDone; }
  int Killed() const { return killed_; }  // of the tries, the runs still running when killed
  int Tries() const { return tried_; }
  int RerunsWithDoors() const { return rerun_with_doors_; }
  const std::string& KillTimes() const { return kill_times_; }  // "12, 3": ms after each start

 private:
  void Next(double ms);

  enum Phase { kWaiting, kToKill, kPause, kLast, kDone } phase_ = kWaiting;
  DailyRun& run_;
  const std::vector<Door>& doors_;
  int kills_;
  double run_ms_;
  std::mt19937& draws_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  double at_ = 0;
  int tried_ = 0, killed_ = 0, rerun_with_doors_ = 0;
  std::string kill_times_;
};

}  // namespace campaign
