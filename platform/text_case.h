#pragma once

#include <string>
#include <string_view>

namespace platform {

// ASCII letters in lower or upper case; every other byte as it is.
std::string Lower(std::string_view text);
std::string Upper(std::string_view text);
// Without the spaces at its end.
std::string TrimRight(std::string_view text);
// Without the `blanks` at either end.
std::string Trim(std::string_view text, std::string_view blanks = " \t\r");

}  // namespace platform
