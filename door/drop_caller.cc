#include "door/drop_caller.h"

#include <algorithm>
#include <limits>

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/printable.h"
#include "platform/display_name.h"

namespace door {
namespace {

using Comm = DropCaller::Comm;

std::int16_t Clamp16(int value) {
  return static_cast<std::int16_t>(
      std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// The connect speed in its five columns: 115200 is shown as 115k.
std::string SpeedField(const std::string& speed) {
  if (speed.size() <= 5) return speed;
  return speed.substr(0, speed.size() - 3) + "k";
}

// The socket handle of a telnet caller; below 1 when there is none.
int SocketHandle(const DropCaller& c) {
  int handle = 0;
  return ParseWhole(c.handle, handle) ? handle : 0;
}

std::string LineSetting(const DropCaller& c) {
  switch (c.comm) {
    case Comm::kTelnet:
      // A handle below 1: the BBS gives the caller on standard input and output.
      return SocketHandle(c) < 1 ? "stdio" : "telnet:" + std::to_string(SocketHandle(c));
    case Comm::kSerial:
      return c.handle.starts_with("/dev/") ? c.handle : "fd:" + c.handle;
    case Comm::kLocal:
    case Comm::kSitePort:
      break;
  }
  return "";
}

// The name the sysop chose the game to know callers by, else the other.
std::string ChosenName(const std::string& name_from, const DropCaller& c) {
  const std::string& first = name_from == "real" ? c.real_name : c.alias;
  return first.empty() ? (name_from == "real" ? c.alias : c.real_name) : first;
}

void TakeNames(DroppedCall& call, const std::string& drop_name) {
  // Shown to other callers and stored: no control byte goes with it.
  std::string name = platform::WithoutControlBytes(drop_name);
  size_t blank = name.find(' ');
  call.first_name = name.substr(0, blank);
  std::string last = blank == std::string::npos ? "" : name.substr(blank + 1);
  last.erase(0, last.find_first_not_of(' '));
  call.last_name = last;
  call.name = platform::DisplayName(call.first_name, last);
}

}  // namespace

void TakeDropCaller(const DropReading& reading, const DropCaller& c, DroppedCall& call) {
  DropFileInfo info;
  bool local = c.comm == Comm::kLocal;
  info.SetField(field::kDisplay, c.display ? "-1" : " 0");
  info.SetField(field::kPrinter, c.printer ? "-1" : " 0");
  info.SetField(field::kPageBell, c.page_bell ? "-1" : " 0");
  info.SetField(field::kGraphics, c.graphics ? "Y" : "N");
  info.SetField(field::kConnectSpeed, local ? "Local" : SpeedField(c.speed));
  info.SetNumber(field::kUserRecord, Clamp16(c.user_record));
  // A BBS that speaks UTF-8 to its callers writes their names in it too;
  // the game keeps names in the PC set, as it shows them.
  std::string name = ChosenName(reading.site.NameFrom, c);
  TakeNames(call, reading.site.CallerCharset == "utf8" ? platform::Cp437FromUtf8(name) : name);
  info.SetField(field::kFirstName, call.first_name);
  info.SetField(field::kFullName, call.name);
  std::string logon = c.logon_time;
  if (logon.empty() && reading.clock != nullptr) logon = platform::TimeText(reading.clock->Now()).substr(0, 5);
  info.SetField(field::kLogonTime, logon);
  info.SetNumber(field::kMinutesLeft, Clamp16(c.minutes_left));
  info.SetField(field::kNode, std::to_string(c.node % 10));
  std::string port_digit = local ? "0" : c.comm == Comm::kSitePort ? c.port_name.substr(3, 1) : "";
  info.SetField(field::kPortNumber, port_digit);
  call.record = info;

  call.line_setting = LineSetting(c);
  call.socket_handle.reset();
  if (c.comm == Comm::kTelnet) call.socket_handle = SocketHandle(c);
  call.port_name = local ? "COM0:" : !call.line_setting.empty() ? call.line_setting : c.port_name;
  bool own_rate = !c.line_rate.empty() && c.line_rate.find_first_not_of('0') != std::string::npos;
  call.baud_text = local ? "Local" : own_rate ? c.line_rate : c.speed;
  call.credit_minutes = 0;
  call.seconds_left = info.Number(field::kMinutesLeft) * 60.0;
  call.display_on = c.display;
  call.graphics = c.graphics;
}

}  // namespace door
