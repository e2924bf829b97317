#include "door/command_line.h"

#include <cctype>
#include <vector>

namespace door {
namespace {

// The words between blanks (any white space).
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  for (size_t i = 0; i < text.size();) {
    if (blank(text[i])) {
      ++i;
      continue;
    }
    size_t start = i;
    while (i < text.size() && !blank(text[i])) ++i;
    words.push_back(text.substr(start, i - start));
  }
  return words;
}

bool IsNetworkOption(const std::string& word) { return word == "/N" || word == "/n"; }

bool EndsWithNetworkOption(const std::string& word) {
  return word.size() > 2 && IsNetworkOption(word.substr(word.size() - 2));
}

}  // namespace

// A path's case is kept as given (Linux paths are case-sensitive), and "/N"
// counts only as a word or a path's ending, never inside a path like
// /bbs/nodes/pcboard.sys.
CommandLine ParseCommandLine(const std::string& text) {
  std::vector<std::string> words = Words(text);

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
