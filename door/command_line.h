#pragma once

#include <string>

namespace door {

struct CommandLine {
  std::string DropFilePath;
  bool NetworkMode = false;
};

// The text after the program name: the drop file's path, optionally with the
// network option "/N" (any case) as a word of its own or at the path's end.
CommandLine ParseCommandLine(const std::string& text);

}  // namespace door
