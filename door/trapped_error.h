#pragma once

#include <string>

namespace door {

// The error trap's record of a trapped failure.
struct TrappedError {
  bool ErrorTrapped = false;
  bool ErrorLogged = false;
  int ErrorNumber = 0, ErrorLocation = 0;
  std::string ErrorReason;  // what failed, for the sysop only
};

}  // namespace door
