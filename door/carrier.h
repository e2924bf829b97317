#pragma once

#include "door/session.h"

namespace door {

// Decides local mode or a remote caller; ends the door on a bad port name.
void SelectLine(Session& s);
// Opens the caller's line named by the port's site setting.
void OpenPort(Session& s);
// Returns while the caller is there; otherwise takes the carrier-lost ending.
void CheckCarrier(Session& s);

}  // namespace door
