#pragma once

#include <string>

namespace platform {

// The name under which `name` exists in the door directory: the exact name
// when it exists, else the first entry that matches it ignoring case (game
// directories carried over from DOS are often all upper case), else `name`
// unchanged. Names with a directory part are returned unchanged.
std::string FindDoorFile(const std::string& name);

}  // namespace platform
