/*
 * Settles which line the caller is on, opens it and watches it for a lost carrier. SelectLine
 * comes first, as SettleSocketHandle and CheckCarrier go by the LocalMode it sets. OpenPort then
 * wraps the opened line and hands it to s.caller, where CheckCarrier finds it.
 */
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
    s.caller.LocalMode = true;
    s.caller.BaudText = "Local";
    return;
  }
  s.caller.LocalMode = false;
  // A line given by the drop file or by --line takes the port's place, so the port name is checked
  // only when there is neither.
  if (!s.Dropped.line_setting.empty() || !s.caller.LineOverride.empty()) return;
  if (SitePort(s.caller.PortName) != 0) return;
  s.console->Print("Bad Com (" + s.caller.PortName + ") given!\r\n");
  ReportProblem(s, s.DropFilePath + ": Bad Com (" + s.caller.PortName + ") given! The port is neither 1 nor 2");
  ReturnToBoard(s);
}

void SettleSocketHandle(Session& s) {
  if (s.caller.LocalMode || !s.caller.LineOverride.empty() || !s.Dropped.socket_handle || !s.caller.ChooseSocketLine) return;
  std::string warning;
  try {
    s.Dropped.line_setting = s.caller.ChooseSocketLine(*s.Dropped.socket_handle, s.site.Door32Socket == "telnet", warning);
  } catch (const platform::Failure& failure) {
    // The number and location are kept; only the text gains the drop file's name and line.
    throw platform::Failure(failure.number(), failure.location(), s.DropFilePath + " line 2: " + failure.what());
  }
  if (!warning.empty()) ReportProblem(s, s.DropFilePath + " line 2: " + warning);
}

// Where a line setting came from, for a failure's text: the command line,
// the settings file and its line, or the drop file.
std::string SettingSource(const Session& s) {
  if (!s.caller.LineOverride.empty()) return "--line ";
  if (!s.Dropped.line_setting.empty()) return s.DropFilePath + ": ";
  // PortName COM2 gives "2" and so the key COM2. The name must have at least three characters, or
  // substr throws.
  std::string key = "COM" + s.caller.PortName.substr(3, 1);
  int line = s.site.LineOf(key);
  std::string where = line > 0 ? "SKULKTON.CFG line " + std::to_string(line) + ": " : "";
  return where + key + " = ";
}

void OpenPort(Session& s) {
  std::string setting = CallerLineSetting(s);
  std::string speed = s.caller.BaudText;
  std::erase(speed, ' ');
  std::unique_ptr<platform::Line> opened;
  try {
    opened = s.caller.OpenLine(setting, speed);
  } catch (const platform::Failure& failure) {
    throw platform::Failure(failure.number(), failure.location(), SettingSource(s) + failure.what());
  }
  // The charset wrapper goes on before the buffer, so the buffer collects PC bytes and they become
  // UTF-8 on their way out.
  if (s.site.CallerCharset == "utf8") opened = std::make_unique<platform::Utf8Line>(std::move(opened));
  // Output is collected and sent in large pieces; see FlushOutput.
  s.caller.Adopt(std::make_unique<platform::BufferedLine>(std::move(opened)));
}

void CheckCarrier(Session& s) {
  if (s.caller.LocalMode) {
    // Without a HangupRequested callback, a local game is never ended here.
    if (!s.HangupRequested || !s.HangupRequested()) return;
    // The sysop's own game ends as a caller's would after a lost carrier.
    SaveArrivedPlayer(s);
    ReturnToBoard(s);
  }
  // Until OpenPort has run there is no line, and so no carrier to lose.
  if (s.caller.line == nullptr) return;
  if (!s.caller.line->CarrierPresent()) CloseAndEnd(s);
}

}  // namespace door
