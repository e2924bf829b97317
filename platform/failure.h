#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A run-time failure for the door's error trap: what went wrong (an errno
// value, or one of the codes below) and where (a number naming the call site).
class Failure : public std::runtime_error {
 public:
  Failure(int number, int location, const std::string& what)
      : std::runtime_error(what), number_(number), location_(location) {}
  int number() const { return number_; }
  int location() const { return location_; }

 private:
  int number_;
  int location_;
};

// Error numbers for failures that carry no errno.
namespace error {
constexpr int kShortFile = 62;    // a file ended before its record did
constexpr int kBadValue = 5;      // a value out of its range
constexpr int kFileNotFound = 53;
constexpr int kNotRegularFile = 75;  // a FIFO, device or directory where a file belongs
}  // namespace error

}  // namespace platform
