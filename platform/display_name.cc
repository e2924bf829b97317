/*
 * Joins two names with one blank, or returns the other unchanged when one is empty or all blanks;
 * if both are, the first comes back.
 */
#include "platform/display_name.h"

namespace platform {
namespace {

bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

std::string DisplayName(std::string_view first, std::string_view last) {
  if (Blank(last)) return std::string(first);
  if (Blank(first)) return std::string(last);
  std::string name(first);
  name += ' ';
  name += last;
  return name;
}

}  // namespace platform
