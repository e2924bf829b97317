#include "door/door32_sys.h"

namespace door {
namespace {

using Comm = DropCaller::Comm;

// 0 is local, 1 serial and 2 telnet; the number is the index into kTypes, so the range check must
// come first.
bool CommType(const std::string& value, DropCaller& c) {
  static constexpr Comm kTypes[] = {Comm::kLocal, Comm::kSerial, Comm::kTelnet};
  int type = -1;
  if (!ParseWhole(value, type) || type < 0 || type > 2) return false;
  c.comm = kTypes[type];
  return true;
}

// A descriptor number, below 1 when a telnet caller has none to give; a
// serial line may also be named by its device.
bool Handle(const std::string& value, DropCaller& c) {
  int number = 0;
  if (!ParseWhole(value, number) && !value.starts_with("/dev/")) return false;
  c.handle = value;
  return true;
}

bool Speed(const std::string& value, DropCaller& c) {
  if (!AllDigits(value)) return false;
  c.speed = value;
  return true;
}

// 0 plain text; 1 ANSI; 2 to 4 (AVATAR, RIP, MaxGraphics) all take ANSI too.
bool Emulation(const std::string& value, DropCaller& c) {
  int emulation = 0;
  if (!ParseWhole(value, emulation) || emulation < 0) return false;
  c.graphics = emulation > 0;
  return true;
}

constexpr DropLineField kFields[] = {
    {1, "comm type", true, CommType},
    {2, "comm or socket handle", true, Handle},
    {3, "baud rate", false, Speed},
    {5, "user record", false, WholeField<&DropCaller::user_record>},
    {6, "real name", false, TextField<&DropCaller::real_name>},
    {7, "handle", false, TextField<&DropCaller::alias>},
    {9, "time left in minutes", true, WholeField<&DropCaller::minutes_left>},
    {10, "emulation", false, Emulation},
    {11, "node", false, WholeField<&DropCaller::node>},
};

}  // namespace

std::span<const DropLineField> Door32Fields() { return kFields; }

// When a check below fails, `caller` has already been filled in, so it must not be used after
// false.
bool ReadDoor32(std::string_view text, DropCaller& caller, std::string& problem) {
  if (!ReadDropLines("DOOR32.SYS", DropLines(text), kFields, caller, problem)) return false;
  int number = 0;
  // Handle accepts "/dev/ttyS0" for any comm type, and this refuses it for telnet. "-1" is a whole
  // number and passes.
  if (caller.comm == Comm::kTelnet && !ParseWhole(caller.handle, number)) {
    problem = "DOOR32.SYS line 2 (comm or socket handle): a telnet socket is a descriptor number, not \"" +
              caller.handle + "\"";
    return false;
  }
  // Stricter than the telnet check: "-1" fails here, since a serial line needs digits or a device
  // path.
  if (caller.comm == Comm::kSerial && !caller.handle.starts_with("/dev/") && !AllDigits(caller.handle)) {
    problem = "DOOR32.SYS line 2 (comm or socket handle): a serial line is a descriptor or a device, not \"" +
              caller.handle + "\"";
    return false;
  }
  return true;
}

}  // namespace door
