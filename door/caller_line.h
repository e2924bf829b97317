#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/line.h"

namespace door {

// The caller's line and how he is served on it: the port, its speed, the
// charset and the local or networked game.
struct CallerLine {
  platform::Line* line = nullptr;  // null until the port is opened
  std::unique_ptr<platform::Line> OwnedLine;
  // Opens the caller's line from its site setting and speed text.
  std::function<std::unique_ptr<platform::Line>(const std::string& setting, const std::string& baud)> OpenLine;
  // Turns the socket handle a DOOR32.SYS names into the line to open: see
  // platform::SocketHandleSetting. Unset, the drop file's word stands.
  std::function<std::string(long handle, bool telnet, std::string& warning)> ChooseSocketLine;
  // The caller's line given on the command line (--line), over the drop
  // file's and the site's.
  std::string LineOverride;
  std::string PortName, BaudText;
  bool PortOpen = false;

  bool LocalMode = false;
  bool DisplayOn = true;
  bool Graphics = false;
  bool NetworkMode = false;

  // Takes over the line opened for the call and starts using it.
  void Adopt(std::unique_ptr<platform::Line> opened) {
    OwnedLine = std::move(opened);
    line = OwnedLine.get();
    PortOpen = true;
  }
};

}  // namespace door
