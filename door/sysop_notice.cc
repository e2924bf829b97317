#include "door/sysop_notice.h"

#include <unistd.h>

#include "door/line_setting.h"
#include "platform/fd_io.h"
#include "platform/open_line.h"

namespace door {
namespace {

bool OnCallersDescriptor(const std::string& setting) {
  for (int fd : platform::CallerDescriptors(setting)) {
    if (platform::SameFile(STDERR_FILENO, fd)) return true;
  }
  return false;
}

}  // namespace

bool StderrReachesCaller(const Session& s) {
  if (s.caller.LocalMode) return false;
  std::string setting = CallerLineSetting(s);
  if (!setting.empty()) return OnCallersDescriptor(setting);
  return OnCallersDescriptor(s.site.Com1) || OnCallersDescriptor(s.site.Com2);
}

void TellSysop(Session& s, const std::string& text) {
  if (s.SysopErrors != nullptr) {
    *s.SysopErrors << "skulkton: " << text << "\n";
    return;
  }
  // One write, and no standard streams: setting those up costs the door
  // half a megabyte of the C++ runtime's pages.
  if (!StderrReachesCaller(s)) platform::WriteWhole(STDERR_FILENO, "skulkton: " + text + "\n", platform::kSysopWriteStallMs, false);
}

std::string SysopDisplayName(const Session& s) {
  if (s.site.SysopFirstName == "The" && s.site.SysopLastName == "SysOp") return "The SysOp";
  return s.site.SysopFirstName;
}

}  // namespace door
