#pragma once

#include <string>

#include "door/session.h"

namespace door {

// Binds the sysop's console keys: from now on every two-character console
// key goes to ServeSysopKey through s.keys.SysopKey.
void InstallSysopKeys(Session& s);

// Runs the handler of a console key (NUL and a key code: F1-F10, Alt+1) to
// its end. Returns false, doing nothing, for a key that is not bound or not
// enabled at this moment. F7 ends the door.
bool ServeSysopKey(Session& s, const std::string& key);

}  // namespace door
