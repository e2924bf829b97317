#include "door/command_line.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace door {
namespace {

struct Word {
  size_t start, size;
};

// Where the words between blanks (any white space) are.
std::vector<Word> WordSpans(const std::string& text) {
  std::vector<Word> words;
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  for (size_t i = 0; i < text.size();) {
    if (blank(text[i])) {
      ++i;
      continue;
    }
    size_t start = i;
    while (i < text.size() && !blank(text[i])) ++i;
    words.push_back({start, i - start});
  }
  return words;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  for (const Word& word : WordSpans(text)) words.push_back(text.substr(word.start, word.size));
  return words;
}

constexpr std::string_view kLineOption = "--line";

// Takes the call's options out of `text` into `result`, leaving blanks
// where they stood, so that a path with blanks in it stays whole.
std::string TakeOptions(std::string text, CommandLine& result) {
  std::vector<Word> spans = WordSpans(text);
  for (size_t i = 0; i < spans.size(); ++i) {
    std::string word = text.substr(spans[i].start, spans[i].size);
    size_t begin = spans[i].start, end = begin + spans[i].size;
    if (word == kLineOption && i + 1 == spans.size()) {
      result.Problem = "--line needs a SETTING: stdio, fd:N, socket:N, telnet:N, tcp:HOST:PORT, unix:PATH or a device";
    } else if (word == kLineOption) {
      result.LineSetting = text.substr(spans[i + 1].start, spans[i + 1].size);
      end = spans[i + 1].start + spans[i + 1].size;
      ++i;
    } else if (word.starts_with(std::string(kLineOption) + "=")) {
      result.LineSetting = word.substr(kLineOption.size() + 1);
    } else {
      continue;
    }
    text.replace(begin, end - begin, end - begin, ' ');
  }
  return text;
}

bool IsNetworkOption(const std::string& word) { return word == "/N" || word == "/n"; }

bool EndsWithNetworkOption(const std::string& word) {
  return word.size() > 2 && IsNetworkOption(word.substr(word.size() - 2));
}

}  // namespace

// A path's case is kept as given (Linux paths are case-sensitive), and "/N"
// counts only as a word or a path's ending, never inside a path like
// /bbs/nodes/pcboard.sys.
CommandLine ParseCommandLine(const std::string& whole_text) {
  CommandLine result;
  const std::string text = TakeOptions(whole_text, result);
  std::vector<std::string> words = Words(text);

  for (const std::string& word : words) {
    if (IsNetworkOption(word) || EndsWithNetworkOption(word)) result.NetworkMode = true;
  }
  size_t first = text.find_first_not_of(' ');
  std::string trimmed = first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (!result.NetworkMode) {
    result.DropFilePath = trimmed;
  } else if (!words.empty() && !IsNetworkOption(words[0])) {
    result.DropFilePath = EndsWithNetworkOption(words[0]) ? words[0].substr(0, words[0].size() - 2) : words[0];
  }
  return result;
}

bool IsCallOption(const std::string& word) {
  return word == kLineOption || word.starts_with(std::string(kLineOption) + "=");
}

}  // namespace door
