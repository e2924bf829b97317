#pragma once

#include <string>

namespace platform {

// The outcome of opening a file that must be a regular one.
struct OpenedFile {
  int fd = -1;               // open on success
  int error = 0;             // the errno of a failure
  bool not_regular = false;  // it opened, but is a FIFO, device or directory
};

// Opens `path` with `flags` (O_CLOEXEC added) without ever waiting on it: a
// FIFO or device with no one at the other end would hold the program for
// good. Anything but a regular file is closed again and refused. A
// successful open is left blocking, as the flags asked.
OpenedFile OpenRegularFile(const std::string& path, int flags, int permissions = 0666);

// What went wrong, for a message: "PATH: open: ..." naming a symbolic link
// (refused by O_NOFOLLOW) or a file that is not regular plainly.
std::string OpenProblem(const OpenedFile& failed, const std::string& path);

}  // namespace platform
