#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/line.h"

namespace platform {

// The caller's line for a port setting: "stdio" (standard input and
// output), "fd:N" (an inherited descriptor, read and written), "socket:N"
// (an inherited socket, bytes as they are), "telnet:N" (an inherited socket
// spoken to in telnet), "tcp:HOST:PORT" and "unix:PATH" (the door connects
// to the BBS, which holds the caller on the other end; bytes as they are),
// or else the path of a serial device (from "/"), opened at `baud_text`.
// Throws Failure, its text the setting and the reason, for anything else, a
// bad descriptor, a socket line on something that is no socket, a
// connection refused or a device that cannot be opened.
std::unique_ptr<Line> OpenCallerLine(const std::string& port_setting, const std::string& baud_text);

// The descriptors a port setting puts the caller on: 0 and 1 for "stdio",
// N for "fd:N", "socket:N" and "telnet:N", none for a device, a
// connection the door makes or a bad setting.
std::vector<int> CallerDescriptors(const std::string& port_setting);

// The setting for a socket handle a BBS names in its drop file: on an open
// socket "telnet:N" when `telnet`, or when the first byte waiting is a
// telnet command, else "socket:N". A handle of 0 or less, or one that is no
// open socket, gives "stdio" while standard input and output are open, with
// `warning` saying why (empty otherwise); with either closed it throws
// Failure.
std::string SocketHandleSetting(long handle, bool telnet, std::string& warning);

// The sysop's console for a setting: "none" gives none (nullptr); "auto" a
// console on standard input and output when both are terminals and the
// caller is not on them, else none; anything else is the path of a
// terminal device. Throws Failure for a path that is no terminal.
std::unique_ptr<Console> OpenLocalConsole(const std::string& setting, bool caller_on_stdio);

}  // namespace platform
