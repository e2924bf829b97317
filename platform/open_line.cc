/*
 * Turns a port setting into the line that reaches the caller, a drop file's socket handle into
 * such a setting, and a console setting into the sysop's console. Opening a line tries the named
 * kinds in turn and leaves a path from "/" to the serial device; for the inherited socket kinds
 * the number is parsed and checked before a line object takes it. A Failure from any of these
 * steps is thrown again with the setting put before its text, its number and location kept.
 * SocketHandleSetting returns text, so its result still has to go through OpenCallerLine.
 */
#include "platform/open_line.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <string_view>

#include "platform/console_terminal.h"
#include "platform/failure.h"
#include "platform/line_connect.h"
#include "platform/line_serial.h"
#include "platform/line_stream.h"
#include "platform/line_telnet.h"

namespace platform {
namespace {

enum TrapSite {
  // Used both for a number that does not parse and for a socket number that is not open; the
  // failure number, kBadValue or EBADF, tells them apart.
  kBadDescriptor = 500,
  kUnknownSetting = 501,
  kNotASocket = 502,
};

// Setting words are taken in any case, as the sysop may have typed them.
bool IsWord(std::string_view setting, std::string_view word) {
  if (setting.size() != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    // Only `setting` is folded, so `word` must be given in lower case. The cast matters for bytes
    // above 127, which as negative values would be undefined for tolower.
    if (std::tolower(static_cast<unsigned char>(setting[i])) != word[i]) return false;
  }
  return true;
}

bool StartsWithWord(std::string_view setting, std::string_view prefix) {
  // A setting shorter than the prefix makes substr return less, and IsWord then refuses it by its
  // length.
  return IsWord(setting.substr(0, prefix.size()), prefix);
}

// The descriptor number after `prefix`: decimal digits only.
int DescriptorNumber(std::string_view setting, std::string_view prefix) {
  // The caller must have matched `prefix` already; substr throws when the setting is shorter than
  // it.
  std::string_view digits = setting.substr(prefix.size());
  int fd = -1;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), fd);
  // Each test catches something else: "3x" parses as 3 but stops before the end, "99999999999"
  // overflows and sets `error`, and "-1" parses whole but is negative.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || fd < 0) {
    throw Failure(error::kBadValue, kBadDescriptor, "bad descriptor number");
  }
  return fd;
}

enum class FdState { kClosed, kSocket, kOther };

FdState StateOf(int fd) {
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) return FdState::kClosed;
  return S_ISSOCK(st.st_mode) ? FdState::kSocket : FdState::kOther;
}

// A line spoken to as a socket must be one: a pipe or file in its place
// carries one way only, and the door would end up talking to itself.
int SocketNumber(std::string_view setting, std::string_view prefix) {
  int fd = DescriptorNumber(setting, prefix);
  FdState state = StateOf(fd);
  if (state == FdState::kClosed) {
    throw Failure(EBADF, kBadDescriptor, "descriptor " + std::to_string(fd) + " is not open");
  }
  if (state != FdState::kSocket) {
    throw Failure(error::kBadValue, kNotASocket, "descriptor " + std::to_string(fd) + " is not a socket");
  }
  return fd;
}

// A connection the door made itself is its own to close.
std::unique_ptr<Line> OnConnected(int fd) {
  try {
    return std::make_unique<StreamLine>(fd, fd, true);
  } catch (...) {
    // With the constructor failed no line owns the descriptor, so it would stay open unless closed
    // here.
    close(fd);
    throw;
  }
}

constexpr std::string_view kKinds = "not a device, stdio, fd:N, socket:N, telnet:N, tcp:HOST:PORT or unix:PATH";

std::unique_ptr<Line> OpenNamedLine(const std::string& port_setting, const std::string& baud_text) {
  std::string_view setting = port_setting;
  if (IsWord(setting, "stdio")) return std::make_unique<StreamLine>(STDIN_FILENO, STDOUT_FILENO, false);
  if (StartsWithWord(setting, "fd:")) {
    // Not checked for being a socket, since this kind may name other descriptors too; refusing a
    // bad one is left to StreamLine.
    int fd = DescriptorNumber(setting, "fd:");
    return std::make_unique<StreamLine>(fd, fd, true);
  }
  if (StartsWithWord(setting, "socket:")) {
    int fd = SocketNumber(setting, "socket:");
    return std::make_unique<StreamLine>(fd, fd, true);
  }
  if (StartsWithWord(setting, "telnet:")) return std::make_unique<TelnetLine>(SocketNumber(setting, "telnet:"), true);
  // 4 and 5 are the lengths of "tcp:" and "unix:". The rest is cut from the setting as typed, so a
  // path keeps its case.
  if (StartsWithWord(setting, "tcp:")) return OnConnected(ConnectTcp(port_setting.substr(4)));
  if (StartsWithWord(setting, "unix:")) return OnConnected(ConnectUnix(port_setting.substr(5)));
  if (!setting.starts_with("/")) throw Failure(error::kBadValue, kUnknownSetting, std::string(kKinds));
  return std::make_unique<SerialLine>(port_setting, baud_text);
}

constexpr unsigned char kTelnetCommand = 255;

// True when the first byte already waiting on the socket is a telnet
// command: the BBS left the telnet to the door. Peeked, so it stays there.
bool TelnetWaiting(int fd) {
  unsigned char first = 0;
  // With nothing waiting recv returns -1 at once instead of blocking, and 0 at end of stream; both
  // count as no telnet.
  return recv(fd, &first, 1, MSG_PEEK | MSG_DONTWAIT) == 1 && first == kTelnetCommand;
}

}  // namespace

std::unique_ptr<Line> OpenCallerLine(const std::string& port_setting, const std::string& baud_text) {
  try {
    return OpenNamedLine(port_setting, baud_text);
  } catch (const Failure& failure) {
    throw Failure(failure.number(), failure.location(), port_setting + ": " + failure.what());
  }
}

std::vector<int> CallerDescriptors(const std::string& port_setting) {
  std::string_view setting = port_setting;
  if (IsWord(setting, "stdio")) return {STDIN_FILENO, STDOUT_FILENO};
  for (std::string_view prefix : {"fd:", "socket:", "telnet:"}) {
    if (!StartsWithWord(setting, prefix)) continue;
    try {
      return {DescriptorNumber(setting, prefix)};
    } catch (const Failure&) {
      // A bad number is no error here; OpenCallerLine throws for the same setting.
      return {};
    }
  }
  return {};
}

std::string SocketHandleSetting(long handle, bool telnet, std::string& warning) {
  warning.clear();
  // The range is checked before the cast: where long has 64 bits, 4294967299 would otherwise
  // narrow to descriptor 3. Anything outside becomes -1, and the reason below quotes the handle as
  // given.
  int fd = handle > 0 && handle <= 1'000'000 ? static_cast<int>(handle) : -1;
  FdState state = StateOf(fd);
  if (state == FdState::kSocket) {
    return (telnet || TelnetWaiting(fd) ? "telnet:" : "socket:") + std::to_string(fd);
  }
  std::string why = fd < 0                      ? "the socket handle is " + std::to_string(handle)
                    : state == FdState::kClosed ? "socket handle " + std::to_string(fd) + " is not open"
                                                : "socket handle " + std::to_string(fd) + " is not a socket";
  // Both are checked before "stdio" is returned, since the caller needs one to read from and the
  // other to write to.
  if (StateOf(STDIN_FILENO) == FdState::kClosed || StateOf(STDOUT_FILENO) == FdState::kClosed) {
    throw Failure(EBADF, kBadDescriptor, why + ", and standard input or output is closed");
  }
  warning = why + "; taking the caller on standard input and output";
  return "stdio";
}

std::unique_ptr<Console> OpenLocalConsole(const std::string& setting, bool caller_on_stdio) {
  if (IsWord(setting, "none")) return nullptr;
  if (IsWord(setting, "auto")) {
    // The caller's claim on standard input and output comes first, so the sysop's console never
    // shares a terminal with the caller in "auto".
    if (caller_on_stdio || !isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
    return std::make_unique<TerminalConsole>(STDIN_FILENO, STDOUT_FILENO);
  }
  return std::make_unique<TerminalConsole>(setting);
}

}  // namespace platform
