#pragma once

#include <string_view>

namespace platform {

// The product's names, as all three programs show them.
inline constexpr std::string_view kProductTitle = "Skulkton Door";
inline constexpr std::string_view kMakerName = "Marrowick";

}  // namespace platform
