#include "door/carrier.h"

#include <algorithm>
#include <cctype>

#include "door/exit_path.h"

namespace door {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

void SelectLine(Session& s) {
  std::string speed = s.Drop.Field(field::kConnectSpeed);
  if (speed == "LOCAL" || speed == "local" || speed == "Local") {
    s.LocalMode = true;
    s.BaudText = "Local";
    return;
  }
  s.LocalMode = false;
  std::string port = Lower(s.PortName.substr(0, 4));
  if (port == "com1") {
    s.ModemControlPort = 0x3FC;
    s.ModemStatusPort = 0x3FE;
    return;
  }
  if (port == "com2") {
    s.ModemControlPort = 0x2FC;
    s.ModemStatusPort = 0x2FE;
    return;
  }
  s.console->Print("Bad Com (" + s.PortName + ") given!\r\n");
  ReturnToBoard(s);
}

void OpenPort(Session& s) {
  const std::string& setting = Lower(s.PortName.substr(0, 4)) == "com1" ? s.site.Com1 : s.site.Com2;
  std::string speed = s.BaudText;
  std::erase(speed, ' ');
  s.OwnedLine = s.OpenLine(setting, speed);
  s.line = s.OwnedLine.get();
  s.PortOpen = true;
}

void CheckCarrier(Session& s) {
  if (s.LocalMode || s.line == nullptr) return;
  if (!s.line->CarrierPresent()) CloseAndEnd(s);
}

}  // namespace door
