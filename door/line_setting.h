#pragma once

#include <string>

#include "door/session.h"

namespace door {

// True for the connect speeds that mean the sysop plays at the console.
bool IsLocalSpeed(const std::string& connect_speed);
// The site setting naming the line of a port name ("COM1:", "COM2:"), or
// empty for any other port.
std::string PortSetting(const platform::SiteConfig& site, const std::string& port_name);

// The setting naming the caller's line: the drop file's own, else the
// site's for PortName.
std::string CallerLineSetting(const Session& s);

}  // namespace door
