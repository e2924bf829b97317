#pragma once

// Many real doors at once, each a scripted caller on a pipe who waits for
// what he expects, thinks a moment and types his answer, all driven from
// one loop so that the campaign can act on the daily run between keys.

#include <sys/types.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace campaign {

// Waits until `expect` has been sent after what the step before matched,
// then types `send`. With `through_pauses` every "to continue? " pause
// sent before `expect` is answered with Enter first (how many there are
// depends on what others did to this player before he came).
struct Step {
  std::string expect;
  std::string send;
  bool through_pauses = false;
};

struct Door {
  std::vector<std::string> argv;  // the program and its words
  std::string errors;             // the file its standard error goes to
  std::vector<Step> steps;
  pid_t pid = -1;
  int keys = -1, screen = -1;
  std::string sent;  // everything the door has sent, colours and all
  size_t step = 0, matched = 0, pauses_answered = 0;
  double ready_at_ms = 0;
  bool ended = false;
  int status = 0;  // as waitpid gave it
};

// Doors still running, and the steps taken of all of them.
int Running(const std::vector<Door>& doors);
double StepsDone(const std::vector<Door>& doors);

// Starts every door in `dir`, its standard input and output the caller's
// pipes.
void StartDoors(std::vector<Door>& doors, const std::string& dir);

// Plays every door's steps to its end; `think_ms` is the longest pause
// before a key. `tick` runs about every millisecond with the milliseconds since the
// start. A door that sends nothing it waits for
// within `stall_ms` is a failure.
void PlayDoors(std::vector<Door>& doors, int think_ms, std::mt19937& draws,
               const std::function<void(double ms)>& tick, double stall_ms = 60000);

}  // namespace campaign
