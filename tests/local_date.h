#pragma once

#include <ctime>
#include <string>

namespace testing_support {

// The local date of `when` as the programs write it, "mm-dd-yyyy": for
// tests of a whole program on the real clock.
inline std::string LocalDate(std::time_t when = std::time(nullptr)) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
}

}  // namespace testing_support
