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
      // A console nobody sees has nobody to press a key on it.
      if (!s.HeadlessConsole) ServeSysopKeysBetweenLines(s);
      // Once the game runs, a long listing answered by keys typed ahead
      // uses time like any other.
      if (s.call.PlayerArrived) CheckTimeWhileBusy(s);
      return;
    case Checkpoint::kKeyReady:
      s.screen.LookAtNextLineEnd();
      CheckTimeWhileBusy(s);
      return;
    case Checkpoint::kKeyWait:
      s.screen.LookAtNextLineEnd();
      CheckCarrier(s);
      CheckTime(s);
      return;
  }
}

}  // namespace

void InstallSupervisor(Session& s) { s.Supervisor = Supervise; }

}  // namespace door
