#pragma once

#include <string_view>

namespace door {

inline constexpr std::string_view ProgramTitle = "Skulkton Door";
inline constexpr std::string_view ProgramVersion = "2.0";
inline constexpr std::string_view MakerName = "Marrowick";

}  // namespace door
