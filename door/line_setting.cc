/*
 * Picks the setting that names a caller's line by taking the first source that is not empty, with
 * the site's setting for the port name as the last resort.
 */
#include "door/line_setting.h"

#include "platform/text_case.h"

namespace door {

using platform::Lower;

bool IsLocalSpeed(const std::string& connect_speed) {
  return connect_speed == "LOCAL" || connect_speed == "local" || connect_speed == "Local";
}

// Five characters, so that COM12: is not taken for COM1:.
int SitePort(const std::string& port_name) {
  // A shorter name is taken whole and matches neither port, while "COM1:x" gives 1.
  std::string port = Lower(port_name.substr(0, 5));
  return port == "com1:" ? 1 : port == "com2:" ? 2 : 0;
}

std::string PortSetting(const platform::SiteConfig& site, const std::string& port_name) {
  switch (SitePort(port_name)) {
    case 1:
      return site.Com1;
    case 2:
      return site.Com2;
  }
  return "";
}

std::string CallerLineSetting(const Session& s) {
  if (!s.caller.LineOverride.empty()) return s.caller.LineOverride;
  // The result can still be empty, for instance when PortName is neither of the two ports.
  return s.Dropped.line_setting.empty() ? PortSetting(s.site, s.caller.PortName) : s.Dropped.line_setting;
}

std::string CallerLineSetting(const platform::SiteConfig& site, const DroppedCall& call) {
  return call.line_setting.empty() ? PortSetting(site, call.port_name) : call.line_setting;
}

}  // namespace door
