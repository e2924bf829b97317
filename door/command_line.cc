#include "door/command_line.h"

#include <sstream>
#include <vector>

namespace door {
namespace {

bool IsNetworkOption(const std::string& word) { return word == "/N" || word == "/n"; }

bool EndsWithNetworkOption(const std::string& word) {
  return word.size() > 2 && IsNetworkOption(word.substr(word.size() - 2));
}

}  // namespace

// A path's case is kept as given (Linux paths are case-sensitive), and "/N"
// counts only as a word or a path's ending, never inside a path like
// /bbs/nodes/pcboard.sys.
CommandLine ParseCommandLine(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);

  CommandLine result;
  for (const std::string& word : words) {
    if (IsNetworkOption(word) || EndsWithNetworkOption(word)) result.NetworkMode = true;
  }
  size_t first = text.find_first_not_of(' ');
  std::string trimmed = first == std::string::npos ? "" : text.substr(first);
  if (!result.NetworkMode) {
    result.DropFilePath = trimmed;
  } else if (!words.empty() && !IsNetworkOption(words[0])) {
    result.DropFilePath = EndsWithNetworkOption(words[0]) ? words[0].substr(0, words[0].size() - 2) : words[0];
  }
  return result;
}

}  // namespace door
