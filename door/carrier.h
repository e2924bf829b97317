#pragma once

#include "door/line_setting.h"
#include "door/session.h"

namespace door {

// Decides local mode or a remote caller; ends the door on a bad port name.
void SelectLine(Session& s);
// A remote caller on a DOOR32.SYS socket handle: settles, through
// ChooseSocketLine, which line that handle gives, and tells the sysop when
// it gives standard input and output in its place.
void SettleSocketHandle(Session& s);
// Opens the caller's line named by the port's site setting.
void OpenPort(Session& s);
// Returns while the caller is there; otherwise takes the carrier-lost ending.
// In a local game, a hang-up request ends the game the same way.
void CheckCarrier(Session& s);

}  // namespace door
