#include "door/carrier.h"

#include <algorithm>
#include <cctype>

#include "door/error_log.h"
#include "door/exit_path.h"
#include "door/sysop_notice.h"
#include "platform/failure.h"
#include "platform/line_buffered.h"
#include "platform/line_utf8.h"
#include "platform/text_case.h"

namespace door {
namespace {

using platform::Lower;

}  // namespace

void SelectLine(Session& s) {
  if (IsLocalSpeed(s.Drop.Field(field::kConnectSpeed))) {
    s.LocalMode = true;
    s.BaudText = "Local";
    return;
  }
  s.LocalMode = false;
  if (!s.Dropped.line_setting.empty() || !s.LineOverride.empty()) return;
  if (SitePort(s.PortName) != 0) return;
  s.console->Print("Bad Com (" + s.PortName + ") given!\r\n");
  ReportProblem(s, s.DropFilePath + ": Bad Com (" + s.PortName + ") given! The port is neither 1 nor 2");
  ReturnToBoard(s);
}

void SettleSocketHandle(Session& s) {
  if (s.LocalMode || !s.LineOverride.empty() || !s.Dropped.socket_handle || !s.ChooseSocketLine) return;
  std::string warning;
  try {
    s.Dropped.line_setting = s.ChooseSocketLine(*s.Dropped.socket_handle, s.site.Door32Socket == "telnet", warning);
  } catch (const platform::Failure& failure) {
    throw platform::Failure(failure.number(), failure.location(), s.DropFilePath + " line 2: " + failure.what());
  }
  if (!warning.empty()) ReportProblem(s, s.DropFilePath + " line 2: " + warning);
}

// Where a line setting came from, for a failure's text: the command line,
// the settings file and its line, or the drop file.
std::string SettingSource(const Session& s) {
  if (!s.LineOverride.empty()) return "--line ";
  if (!s.Dropped.line_setting.empty()) return s.DropFilePath + ": ";
  std::string key = "COM" + s.PortName.substr(3, 1);
  int line = s.site.LineOf(key);
  std::string where = line > 0 ? "SKULKTON.CFG line " + std::to_string(line) + ": " : "";
  return where + key + " = ";
}

void OpenPort(Session& s) {
  std::string setting = CallerLineSetting(s);
  std::string speed = s.BaudText;
  std::erase(speed, ' ');
  try {
    s.OwnedLine = s.OpenLine(setting, speed);
  } catch (const platform::Failure& failure) {
    throw platform::Failure(failure.number(), failure.location(), SettingSource(s) + failure.what());
  }
  if (s.site.CallerCharset == "utf8") s.OwnedLine = std::make_unique<platform::Utf8Line>(std::move(s.OwnedLine));
  // Output is collected and sent in large pieces; see FlushOutput.
  s.OwnedLine = std::make_unique<platform::BufferedLine>(std::move(s.OwnedLine));
  s.line = s.OwnedLine.get();
  s.PortOpen = true;
}

void CheckCarrier(Session& s) {
  if (s.LocalMode) {
    if (!s.HangupRequested || !s.HangupRequested()) return;
    // The sysop's own game ends as a caller's would after a lost carrier.
    SaveArrivedPlayer(s);
    ReturnToBoard(s);
  }
  if (s.line == nullptr) return;
  if (!s.line->CarrierPresent()) CloseAndEnd(s);
}

}  // namespace door
