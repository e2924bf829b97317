/*
 * Gives the door its version, and its title and maker's name from the platform's constants.
 */
#pragma once

#include <string_view>

#include "platform/product.h"

namespace door {

inline constexpr std::string_view ProgramTitle = platform::kProductTitle;
inline constexpr std::string_view ProgramVersion = "2.0";
inline constexpr std::string_view MakerName = platform::kMakerName;

}  // namespace door
