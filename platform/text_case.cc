/*
 * Builds a changed copy of a text byte by byte; the caller's bytes stay as they are and the
 * functions share no state.
 */
#include "platform/text_case.h"

#include <algorithm>
#include <cctype>

namespace platform {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The byte goes to tolower as unsigned char, since a negative value other than EOF is undefined
  // there.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

std::string TrimRight(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

std::string Trim(std::string_view text, std::string_view blanks) {
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return "";
  size_t last = text.find_last_not_of(blanks);
  // For " ab " first is 1 and last is 2, so 2 bytes are copied.
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace platform
