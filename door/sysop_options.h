#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace door {

// Where --setup finds what it installs.
struct SetupSources {
  std::string template_dir;   // the supplied game directory
  std::string daily_program;  // skuleven
  std::string door_program;   // skulkton itself, for the BBS packages' entries
};

// The sysop's commands on the door's command line:
//   --make-drop FILE [options]  a drop file for a test call (see TestCall)
//   --show-drop FILE            the drop file as the door reads it
//   --setup DIR [--bbs PACKAGE] a new door directory, and the package's
//                               entries for the door in DIR/bbs/
//   --help, --version           anywhere among the words: print, status 0
// A first word starting with "-" that is none of these is refused, status 2.
// Returns the exit status of the command, or nothing when `args` (the
// words after the program name) are a call's.
std::optional<int> RunSysopOption(const std::vector<std::string>& args, const SetupSources& sources,
                                  const platform::Clock& clock, std::ostream& out, std::ostream& err);

// Whether `args` are a sysop's command rather than a call's.
bool NamesSysopOption(const std::vector<std::string>& args);

}  // namespace door
