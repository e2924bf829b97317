#pragma once

#include <cstdlib>
#include <string>

namespace testing_support {

// The build directory holding the programs skulkton and skuleven.
inline std::string BuildDir() {
  const char* dir = std::getenv("SKULKTON_BUILD_DIR");
  return dir != nullptr ? dir : SKULKTON_TEST_BUILD_DIR;
}

// The source tree, holding the supplied game directory game/.
inline std::string SourceDir() {
  const char* dir = std::getenv("SKULKTON_SOURCE_DIR");
  return dir != nullptr ? dir : SKULKTON_TEST_SOURCE_DIR;
}

}  // namespace testing_support
