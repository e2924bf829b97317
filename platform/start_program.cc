/*
 * Starts another program as a child process, blocks until it ends and boils its wait status down
 * to one number.
 */
#include "platform/start_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int RunAndWait(const std::string& program, const std::vector<std::string>& args, const std::string& dir) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    execv(program.c_str(), argv.data());
    // _exit leaves the parent's exit handlers and copied stdio buffers alone.
    _exit(127);
  }
  if (child < 0) return -1;
  int status = 0;
  // A signal can interrupt the wait, so ask again.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace platform
