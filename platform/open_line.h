#pragma once

#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/line.h"

namespace platform {

// The caller's line for a port setting: "stdio" (standard input and
// output), "fd:N" (an inherited connected socket), "telnet:N" (an inherited
// socket spoken to in telnet), or else the path of a serial device, opened
// at `baud_text`. Throws Failure for a bad descriptor number or a device
// that cannot be opened.
std::unique_ptr<Line> OpenCallerLine(const std::string& port_setting, const std::string& baud_text);

// The sysop's console for a setting: "none" gives none (nullptr); "auto" a
// console on standard input and output when both are terminals and the
// caller is not on them, else none; anything else is the path of a
// terminal device. Throws Failure for a path that is no terminal.
std::unique_ptr<Console> OpenLocalConsole(const std::string& setting, bool caller_on_stdio);

}  // namespace platform
