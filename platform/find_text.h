#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Where `needle` first occurs in `text` at or after `from`, as
// std::string_view::find gives it, or npos; sixteen places at a time, for
// a search through megabytes that finds little.
std::size_t FindText(std::string_view text, std::string_view needle, std::size_t from = 0);

}  // namespace platform
