/*
 * Starts each door as a child on two pipes and plays its script from a single loop. StartDoors()
 * must come first, as it fills in the pids and pipe ends that PlayDoors() uses. Each pass of
 * PlayDoors() gathers new output into `sent`, lets Advance() take at most one step per running
 * door, and then calls `tick`. A door whose output closes is reaped and marked ended, and the loop
 * returns when none is left running.
 */
#include "bench/campaign_doors.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <limits>
#include <stdexcept>

namespace campaign {
namespace {

using Clock = std::chrono::steady_clock;

constexpr char kPause[] = "to continue? ";

// A pipe may take only part of the keys, so the rest is written in further turns. Once PlayDoors()
// has set `keys` to -1 this writes nothing.
void Type(Door& door, const std::string& keys) {
  size_t done = 0;
  while (done < keys.size() && door.keys >= 0) {
    ssize_t n = write(door.keys, keys.data() + done, keys.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the door has gone; its end tells the rest
    done += static_cast<size_t>(n);
  }
}

size_t Count(const std::string& text, const std::string& piece, size_t from, size_t to) {
  size_t count = 0;
  for (size_t at = text.find(piece, from); at != std::string::npos && at + piece.size() <= to;
       at = text.find(piece, at + 1))
    ++count;
  return count;
}

// Types what the door's screen now calls for; true when a step was taken.
bool Advance(Door& door, double now_ms, int think_ms, std::mt19937& draws) {
  if (door.step == door.steps.size()) return false;
  const Step& step = door.steps[door.step];
  size_t found = door.sent.find(step.expect, door.matched);
  if (step.through_pauses) {
    // Pauses are counted afresh from `matched` on each call, and `pauses_answered` remembers how
    // many already got their Enter. With two pauses on the screen and one answered, one more Enter
    // is typed. This happens before the thinking time is checked, as `expect` may not appear until
    // the pauses are answered.
    size_t pauses = Count(door.sent, kPause, door.matched, found == std::string::npos ? door.sent.size() : found);
    for (; door.pauses_answered < pauses; ++door.pauses_answered) Type(door, "\r");
  }
  if (found == std::string::npos || now_ms < door.ready_at_ms) return false;
  Type(door, step.send);
  // The next search begins behind this match, so the same prompt cannot satisfy two steps.
  door.matched = found + step.expect.size();
  door.pauses_answered = 0;
  ++door.step;
  door.ready_at_ms = now_ms + std::uniform_int_distribution<int>(0, think_ms)(draws);
  return true;
}

std::string Tail(const std::string& text) { return text.size() > 600 ? text.substr(text.size() - 600) : text; }

void EndAll(std::vector<Door>& doors) {
  for (Door& door : doors) {
    if (door.ended || door.pid <= 0) continue;
    kill(door.pid, SIGKILL);
    waitpid(door.pid, nullptr, 0);
    door.ended = true;
  }
}

}  // namespace

int Running(const std::vector<Door>& doors) {
  int running = 0;
  for (const Door& door : doors) running += door.ended ? 0 : 1;
  return running;
}

double StepsDone(const std::vector<Door>& doors) {
  size_t done = 0, all = 0;
  for (const Door& door : doors) {
    done += door.step;
    all += door.steps.size();
  }
  // Doors without any steps count as done, which also avoids dividing by zero.
  return all == 0 ? 1 : static_cast<double>(done) / static_cast<double>(all);
}

void StartDoors(std::vector<Door>& doors, const std::string& dir) {
  for (Door& door : doors) {
    int in[2], out[2];
    // Close-on-exec keeps these pipe ends out of children started later; a stray copy of a door's
    // input end would stop it from ever seeing end of input. The copies dup2 makes do not carry
    // the flag, so the door keeps its own two.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    door.pid = fork();
    if (door.pid == 0) {
      if (chdir(dir.c_str()) != 0) _exit(126);
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      int errors = open(door.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (errors >= 0) dup2(errors, STDERR_FILENO);
      std::vector<char*> argv;
      for (std::string& word : door.argv) argv.push_back(word.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    door.keys = in[1];
    door.screen = out[0];
    // Without this the read loop in PlayDoors() would block on the first quiet door and hold up
    // all the others.
    fcntl(door.screen, F_SETFL, O_NONBLOCK);
  }
}

void PlayDoors(std::vector<Door>& doors, int think_ms, std::mt19937& draws,
               const std::function<void(double ms)>& tick, double stall_ms) {
  // Writing to a door that has gone would otherwise kill the whole process; now write fails and
  // Type() returns. The setting stays in force after the return.
  signal(SIGPIPE, SIG_IGN);
  Clock::time_point start = Clock::now();
  std::vector<double> last_news(doors.size(), 0);
  for (;;) {
    std::vector<pollfd> watched;
    for (Door& door : doors)
      if (door.screen >= 0) watched.push_back({door.screen, POLLIN, 0});
    // A short wait, so that the daily run can be killed within a millisecond of its time.
    if (!watched.empty()) poll(watched.data(), watched.size(), 1);
    double now = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    int running = 0;
    for (size_t i = 0; i < doors.size(); ++i) {
      Door& door = doors[i];
      if (door.ended) continue;
      char buffer[8192];
      ssize_t n = 0;
      while (door.screen >= 0 && (n = read(door.screen, buffer, sizeof buffer)) > 0) {
        door.sent.append(buffer, static_cast<size_t>(n));
        last_news[i] = now;
      }
      if (door.screen >= 0 && n == 0) {  // the door closed its output: it is ending
        close(door.screen);
        door.screen = -1;
        close(door.keys);
        door.keys = -1;
      }
      // An infinite time passes any thinking delay, so steps whose text had already arrived are
      // still counted. Their keys go nowhere, since `keys` is -1 by now.
      if (door.screen < 0 && waitpid(door.pid, &door.status, 0) == door.pid) {
        // What it sent last may still answer steps that had to wait their turn.
        while (Advance(door, std::numeric_limits<double>::infinity(), 0, draws)) {
        }
        door.ended = true;
        continue;
      }
      ++running;
      if (Advance(door, now, think_ms, draws)) last_news[i] = now;
      // Any output counts as news, as does a step taken, so only a door silent and stuck for
      // longer than `stall_ms` gets here.
      if (now - last_news[i] > stall_ms) {
        std::string tail = Tail(door.sent);
        EndAll(doors);
        throw std::runtime_error("door " + std::to_string(i + 1) + " waited " + std::to_string(stall_ms / 1000) +
                                 " s at step " + std::to_string(door.step) + " for \"" +
                                 (door.step < door.steps.size() ? door.steps[door.step].expect : "its end") +
                                 "\"; it last sent:\n" + tail);
      }
    }
    try {
      if (tick) tick(now);
    } catch (...) {
      EndAll(doors);
      throw;
    }
    // The tick above has already run with every door ended, and it is not called again after this.
    if (running == 0) return;
  }
}

}  // namespace campaign
