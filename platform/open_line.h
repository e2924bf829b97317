#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/line.h"

namespace platform {

// The caller's line for a port setting: "stdio" (standard input and
// output), "fd:N" (an inherited connected socket), "telnet:N" (an inherited
// socket spoken to in telnet), or else the path of a serial device (from
// "/"), opened at `baud_text`. Throws Failure, its text the setting and the
// reason, for anything else, a bad descriptor or a device that cannot be
// opened.
std::unique_ptr<Line> OpenCallerLine(const std::string& port_setting, const std::string& baud_text);

// The descriptors a port setting puts the caller on: 0 and 1 for "stdio",
// N for "fd:N" and "telnet:N", none for a device or a bad setting.
std::vector<int> CallerDescriptors(const std::string& port_setting);

// The sysop's console for a setting: "none" gives none (nullptr); "auto" a
// console on standard input and output when both are terminals and the
// caller is not on them, else none; anything else is the path of a
// terminal device. Throws Failure for a path that is no terminal.
std::unique_ptr<Console> OpenLocalConsole(const std::string& setting, bool caller_on_stdio);

}  // namespace platform
