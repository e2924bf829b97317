#pragma once

#include <string>

namespace daily {

// The decimal text of `n` with one leading space when it is not negative.
std::string NumberText(long long n);

}  // namespace daily
