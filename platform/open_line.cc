#include "platform/open_line.h"

#include <unistd.h>

#include <cctype>
#include <charconv>
#include <string_view>

#include "platform/console_terminal.h"
#include "platform/failure.h"
#include "platform/line_serial.h"
#include "platform/line_stream.h"
#include "platform/line_telnet.h"

namespace platform {
namespace {

enum TrapSite {
  kBadDescriptor = 500,
  kUnknownSetting = 501,
};

// Setting words are taken in any case, as the sysop may have typed them.
bool IsWord(std::string_view setting, std::string_view word) {
  if (setting.size() != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(setting[i])) != word[i]) return false;
  }
  return true;
}

bool StartsWithWord(std::string_view setting, std::string_view prefix) {
  return IsWord(setting.substr(0, prefix.size()), prefix);
}

// The descriptor number after `prefix`: decimal digits only.
int DescriptorNumber(std::string_view setting, std::string_view prefix) {
  std::string_view digits = setting.substr(prefix.size());
  int fd = -1;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), fd);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || fd < 0) {
    throw Failure(error::kBadValue, kBadDescriptor, "bad descriptor number");
  }
  return fd;
}

}  // namespace

namespace {

std::unique_ptr<Line> OpenNamedLine(const std::string& port_setting, const std::string& baud_text) {
  std::string_view setting = port_setting;
  if (IsWord(setting, "stdio")) return std::make_unique<StreamLine>(STDIN_FILENO, STDOUT_FILENO, false);
  if (StartsWithWord(setting, "fd:")) {
    int fd = DescriptorNumber(setting, "fd:");
    return std::make_unique<StreamLine>(fd, fd, true);
  }
  if (StartsWithWord(setting, "telnet:")) {
    return std::make_unique<TelnetLine>(DescriptorNumber(setting, "telnet:"), true);
  }
  if (!setting.starts_with("/")) {
    throw Failure(error::kBadValue, kUnknownSetting, "not a device, stdio, fd:N or telnet:N");
  }
  return std::make_unique<SerialLine>(port_setting, baud_text);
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
  for (std::string_view prefix : {"fd:", "telnet:"}) {
    if (!StartsWithWord(setting, prefix)) continue;
    try {
      return {DescriptorNumber(setting, prefix)};
    } catch (const Failure&) {
      return {};
    }
  }
  return {};
}

std::unique_ptr<Console> OpenLocalConsole(const std::string& setting, bool caller_on_stdio) {
  if (IsWord(setting, "none")) return nullptr;
  if (IsWord(setting, "auto")) {
    if (caller_on_stdio || !isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
    return std::make_unique<TerminalConsole>(STDIN_FILENO, STDOUT_FILENO);
  }
  return std::make_unique<TerminalConsole>(setting);
}

}  // namespace platform
