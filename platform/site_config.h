#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace platform {

// The sysop's settings from SKULKTON.CFG in the door directory.
struct SiteConfig {
  std::string BoardName = "the BBS";
  std::string SysopFirstName = "The";
  std::string SysopLastName = "SysOp";
  // What the port digits of the drop file mean here: a device path,
  // "stdio", "fd:N" or "telnet:N".
  std::string Com1 = "/dev/ttyS0";
  std::string Com2 = "/dev/ttyS1";
  // "auto", "none", or the path of the sysop's monitor terminal.
  std::string LocalConsole = "auto";
  // Which name of DOOR32.SYS and DOOR.SYS the game knows the caller by:
  // "alias" (the handle) or "real"; the other is taken when it is blank.
  std::string NameFrom = "alias";
  std::uint64_t RandomSeed = 0;
  int DotDelayMs = 150;
};

// Reads `Key = Value` lines; '#' starts a comment, keys ignore case. Unknown
// keys and malformed lines are reported on `warnings` and skipped.
SiteConfig ParseSiteConfig(const std::string& text, std::ostream& warnings);

// Reads the named file; a missing file gives the defaults.
SiteConfig LoadSiteConfig(const std::string& path, std::ostream& warnings);

}  // namespace platform
