// What a telnet caller sends, fed in two pieces split anywhere: commands
// are taken out, and no more bytes come out than went in.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/line_telnet.h"

namespace {

struct OpenTelnet : platform::TelnetLine {
  using TelnetLine::Received;
  using TelnetLine::TelnetLine;
};


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t split = data[0] % (bytes.size() + 1);
  // A fresh line per input: the state of the last one must not carry over.
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return 0;
  std::string out;
  {
    OpenTelnet line(fds[0], false);
    line.Received(bytes.substr(0, split), out);
    line.Received(bytes.substr(split), out);
    line.Close();
  }
  close(fds[0]);
  close(fds[1]);
  if (out.size() > bytes.size()) __builtin_trap();
  return 0;
}
