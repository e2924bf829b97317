#pragma once

#include <string>
#include <string_view>

namespace platform {

// A player's name as others see it: the first and last name joined by one
// blank, or the one of them that is not blank (boards that use handles
// leave the last name empty).
std::string DisplayName(std::string_view first, std::string_view last);

}  // namespace platform
