#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// Starts `program` with `args` in the current directory, each pair of
// `descriptors` (the child's number, the test's descriptor) put in place;
// descriptors 0 to 2 not given are /dev/null, and no other of the test's
// stays open.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const std::vector<std::pair<int, int>>& descriptors);

// The words of a command as execv takes them: pointers into `words`, which
// must outlive them, ending in a null.
std::vector<char*> Argv(std::vector<std::string>& words);

// Reads `fd` into `got` until `got` holds `text`, the other end closes, or
// nothing comes for a minute; whether `text` came.
bool ReadUntil(int fd, const std::string& text, std::string& got);

// Waits up to a minute for `child` to exit; its exit code, or -1 when it
// did not (it is then killed) or died of a signal.
int WaitExit(pid_t child);

}  // namespace testing_support
