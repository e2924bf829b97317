#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Splits text into lines: each ends at LF, a CR before the LF is dropped,
// and a last line without an end counts too (an empty text has no lines).
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace platform
