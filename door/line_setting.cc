#include "door/line_setting.h"

#include "platform/text_case.h"

namespace door {

using platform::Lower;

bool IsLocalSpeed(const std::string& connect_speed) {
  return connect_speed == "LOCAL" || connect_speed == "local" || connect_speed == "Local";
}

// Five characters, so that COM12: is not taken for COM1:.
std::string PortSetting(const platform::SiteConfig& site, const std::string& port_name) {
  std::string port = Lower(port_name.substr(0, 5));
  if (port == "com1:") return site.Com1;
  if (port == "com2:") return site.Com2;
  return "";
}

std::string CallerLineSetting(const Session& s) {
  if (!s.LineOverride.empty()) return s.LineOverride;
  return s.DropLineSetting.empty() ? PortSetting(s.site, s.PortName) : s.DropLineSetting;
}

}  // namespace door
