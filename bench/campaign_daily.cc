/*
 * Runs one program as a child process, times it, and steps a schedule that starts it, kills it
 * after random delays and starts it again. Tick() compares the time since the schedule was built
 * with the next due time and acts through Start(), Kill() and Running(). Ended() stores a reaped
 * child's time and exit code and clears its pid, so that no later call waits for it or signals it.
 */
#include "bench/campaign_daily.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

namespace campaign {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kRerunAfterMs = 1000;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

DailyRun::DailyRun(std::string program, std::string dir, std::string log)
    : program_(std::move(program)), dir_(std::move(dir)), log_(std::move(log)) {}

void DailyRun::Start() {
  started_ = Clock::now();
  pid_ = fork();
  if (pid_ == 0) {
    if (chdir(dir_.c_str()) != 0) _exit(126);
    if (FILE* log = std::fopen(log_.c_str(), "a")) {
      dup2(fileno(log), STDOUT_FILENO);
      dup2(fileno(log), STDERR_FILENO);
    }
    execl(program_.c_str(), program_.c_str(), "-q", "BULLETIN", static_cast<char*>(nullptr));
    // _exit leaves the stdio buffers copied from the parent unflushed, so nothing is printed
    // twice. Finish() returns 127 when the program could not be executed.
    _exit(127);
  }
}

bool DailyRun::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  Ended(status);
  return false;
}

bool DailyRun::Kill() {
  if (!Running()) return false;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  Ended(status);
  // The run may end by itself between the check and the signal; the status then shows a normal
  // exit and no kill is counted.
  return WIFSIGNALED(status);
}

int DailyRun::Finish() {
  while (Running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return exit_code_;
}

void DailyRun::Ended(int status) {
  pid_ = -1;
  last_ms_ = MsSince(started_);
  exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void KillSchedule::Tick() {
  double ms = MsSince(start_);
  switch (phase_) {
    case kWaiting:
      if (StepsDone(doors_) >= 0.25) Next(ms);
      break;
    case kToKill:
      if (ms < at_) break;
      if (run_.Kill()) ++killed_;
      phase_ = kPause;
      at_ = ms + kRerunAfterMs;
      break;
    case kPause:
      if (ms < at_) break;
      rerun_with_doors_ += Running(doors_) > 0 ? 1 : 0;
      Next(ms);
      break;
    case kLast:
      if (!run_.Running()) phase_ = kDone;
      break;
    case kDone:
      break;
  }
}

void KillSchedule::Next(double ms) {
  run_.Start();
  // The start comes before this test, so with kills_ at 2 there are three starts: two with a kill
  // time and a last one left to finish.
  if (tried_ == kills_) {
    phase_ = kLast;
    return;
  }
  ++tried_;
  double after = std::uniform_real_distribution<double>(0, run_ms_)(draws_);
  kill_times_ += (kill_times_.empty() ? "" : ", ") + std::to_string(static_cast<int>(after));
  at_ = ms + after;
  phase_ = kToKill;
}

}  // namespace campaign
