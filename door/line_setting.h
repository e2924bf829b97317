#pragma once

#include <string>

#include "door/session.h"

namespace door {

// True for the connect speeds that mean the sysop plays at the console.
bool IsLocalSpeed(const std::string& connect_speed);
// 1 or 2 for the ports the site's settings name ("COM1:", "COM2:"), else 0.
int SitePort(const std::string& port_name);
// The site setting naming the line of a port name, or empty for any other
// port.
std::string PortSetting(const platform::SiteConfig& site, const std::string& port_name);

// The setting naming the caller's line: the command line's, else the drop
// file's own, else the site's for PortName.
std::string CallerLineSetting(const Session& s);
// The same for a drop file as read, before any call.
std::string CallerLineSetting(const platform::SiteConfig& site, const DroppedCall& call);

}  // namespace door
