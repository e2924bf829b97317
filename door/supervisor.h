#pragma once

#include "door/session.h"

namespace door {

// From now on output and input reach the carrier check, the time check and
// the sysop's keys through their checkpoints.
void InstallSupervisor(Session& s);

}  // namespace door
