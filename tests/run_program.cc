/*
 * Runs one program to its end for a test, handing it its input and collecting its output through
 * temporary files that are already unlinked. Both public functions go through Run, which makes the
 * files, forks, waits and only then reads the output back.
 */
#include "tests/run_program.h"

#include "tests/spawn.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace testing_support {
namespace {

int TempFile(const std::string& contents) {
  char name[] = "/tmp/skulkton_run_XXXXXX";
  int fd = mkstemp(name);
  // The name goes at once; the open descriptor keeps the file alive, so nothing is left to clean
  // up.
  unlink(name);
  if (fd >= 0 && !contents.empty()) {
    ssize_t written = write(fd, contents.data(), contents.size());
    (void)written;
    // The child inherits this offset, so without the rewind it would meet end of file straight
    // away.
    lseek(fd, 0, SEEK_SET);
  }
  return fd;
}

std::string ReadBack(int fd) {
  std::string bytes;
  // The child's writes moved the offset shared with this descriptor.
  lseek(fd, 0, SEEK_SET);
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<size_t>(n));
  close(fd);
  return bytes;
}

ProgramResult Run(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                  bool one_output) {
  int in = TempFile(input), out = TempFile(""), err = TempFile("");
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv = Argv(words);
  pid_t child = fork();
  if (child == 0) {
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    // Sharing one open file means sharing one offset, so the two streams append in turn instead of
    // overwriting each other.
    dup2(one_output ? out : err, STDERR_FILENO);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(in);
  ProgramResult result;
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadBack(out);
  result.err = ReadBack(err);
  return result;
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input) {
  return Run(program, args, input, false);
}

ProgramResult RunProgramOneOutput(const std::string& program, const std::vector<std::string>& args,
                                  const std::string& input) {
  return Run(program, args, input, true);
}

}  // namespace testing_support
