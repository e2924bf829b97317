#pragma once

#include "door/session.h"

namespace door {

// The sysop's chat with the caller, opened by F10 on the console. Both sides
// type freely and see each other's keys at once on both screens, the
// sysop's in yellow and the caller's in magenta; Enter starts a new line and
// BS or DEL erases the last character of the line. The other sysop keys
// still work. F10 again or Esc on the console closes it; a prompt that was
// waiting is then sent again with what the caller had typed. The caller's
// time runs on and is charged at the next time check; the chat itself does
// not count as keyboard idleness. A lost carrier ends the door. In local
// mode there is nobody to chat with and nothing happens.
void RunChat(Session& s);

}  // namespace door
