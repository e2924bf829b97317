#include "door/supervisor.h"

#include "door/carrier.h"
#include "door/input.h"
#include "door/time_check.h"

namespace door {
namespace {

void Supervise(Session& s, Checkpoint at) {
  switch (at) {
    case Checkpoint::kCarrier:
      CheckCarrier(s);
      return;
    case Checkpoint::kLineEnd:
      ServeSysopKeysBetweenLines(s);
      // Once the game runs, a long listing answered by keys typed ahead
      // uses time like any other.
      if (s.call.PlayerArrived) CheckTimeWhileBusy(s);
      return;
    case Checkpoint::kKeyReady:
      CheckTimeWhileBusy(s);
      return;
    case Checkpoint::kKeyWait:
      CheckCarrier(s);
      CheckTime(s);
      return;
  }
}

}  // namespace

void InstallSupervisor(Session& s) { s.Supervisor = Supervise; }

}  // namespace door
