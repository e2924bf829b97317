#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A door program (`program` PCBOARD.SYS, or `args`) run in the current directory, its
// caller on a pipe that stays open until the door has ended, so a caller can
// type, wait for what the door sends, and type again.
// Should the door not end, the destructor closes the pipe (a lost carrier)
// and waits for it.
class DoorProcess {
 public:
  explicit DoorProcess(const std::string& program, std::vector<std::string> args = {"PCBOARD.SYS"});
  ~DoorProcess();
  DoorProcess(const DoorProcess&) = delete;
  DoorProcess& operator=(const DoorProcess&) = delete;

  bool started() const { return child_ > 0; }
  void Type(std::string_view keys);
  // Sends `signal` to the door, as a BBS does at a hang-up.
  void Signal(int signal);
  // Closes the caller's side of the pipe: the door's input ends.
  void CloseInput();
  // Everything the door has sent so far, standard output and error.
  std::string Sent() const;
  // Waits up to a minute until `text` has been sent at or after `from`;
  // returns where it starts, or npos.
  size_t WaitFor(const std::string& text, size_t from = 0) const;
  // Waits up to a minute for the door to end by itself; its exit code, or
  // -1 when it did not end (it is then ended as a lost carrier).
  int Wait();

 private:
  pid_t child_ = -1;
  int keys_ = -1;  // the caller's end of the pipe
  int out_ = -1;   // the door's output, an unlinked file
  bool ended_ = false;
};

}  // namespace testing_support
