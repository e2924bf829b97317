#pragma once

#include <string>

#include "platform/data_io.h"
#include "platform/random.h"

namespace scenes {

// A losing opponent's remark in double quotes, drawn from the file named
// after its trait ("Anger" .. "Happy"): fixed records of 75 bytes, each a
// remark up to its first pair of blanks. Empty when the trait names no file,
// or its file is missing or holds no whole record.
std::string DrawRemark(platform::DataIo& io, platform::Random& random, double trait);

}  // namespace scenes
