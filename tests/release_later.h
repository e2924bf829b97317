#pragma once

#include <sys/types.h>
#include <unistd.h>

namespace testing_support {

// Forks a child that writes one byte to `go_fd` after a tenth of a second,
// so that a process holding a lock goes on only once the test's own call is
// (about to be) waiting for it. Returns the child's pid for waitpid.
inline pid_t ReleaseLater(int go_fd) {
  pid_t releaser = fork();
  if (releaser == 0) {
    usleep(100000);
    (void)!write(go_fd, "g", 1);
    _exit(0);
  }
  return releaser;
}

}  // namespace testing_support
