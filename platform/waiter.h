#pragma once

namespace platform {

// How the door idles between polls of the line and the keyboard.
class Waiter {
 public:
  virtual ~Waiter() = default;
  // Returns when input may be waiting or after at most `milliseconds`.
  virtual void WaitForInput(int milliseconds) = 0;
};

}  // namespace platform
