#pragma once

#include <string>

namespace door {

struct CommandLine {
  std::string DropFilePath;
  bool NetworkMode = false;
  // The caller's line given for this call by `--line SETTING` (or
  // `--line=SETTING`); empty when none was.
  std::string LineSetting;
  // Why the words cannot be a call's ("--line needs a SETTING ..."); empty
  // when they can.
  std::string Problem;
};

// The text after the program name: the drop file's path, optionally with the
// network option "/N" (any case) as a word of its own or at the path's end,
// and the call's options anywhere among the words.
CommandLine ParseCommandLine(const std::string& text);

// Whether `word` starts one of a call's options (as against a sysop's
// command).
bool IsCallOption(const std::string& word);

}  // namespace door
