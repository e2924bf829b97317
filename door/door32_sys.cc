#include "door/door32_sys.h"

#include <algorithm>
#include <cctype>

namespace door {
namespace {

using Comm = DropCaller::Comm;

bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool CommType(const std::string& value, DropCaller& c) {
  static constexpr Comm kTypes[] = {Comm::kLocal, Comm::kSerial, Comm::kTelnet};
  int type = -1;
  if (!ParseWhole(value, type) || type < 0 || type > 2) return false;
  c.comm = kTypes[type];
  return true;
}

// A descriptor number; a serial line may also be named by its device.
bool Handle(const std::string& value, DropCaller& c) {
  if (!AllDigits(value) && !value.starts_with("/dev/")) return false;
  c.handle = value;
  return true;
}

bool Speed(const std::string& value, DropCaller& c) {
  if (!AllDigits(value)) return false;
  c.speed = value;
  return true;
}

bool Number(int DropCaller::*field, const std::string& value, DropCaller& c) {
  int number = 0;
  if (!ParseWhole(value, number)) return false;
  c.*field = number;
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
    {5, "user record", false, [](const std::string& v, DropCaller& c) { return Number(&DropCaller::user_record, v, c); }},
    {6, "real name", false, [](const std::string& v, DropCaller& c) { c.real_name = v; return true; }},
    {7, "handle", false, [](const std::string& v, DropCaller& c) { c.alias = v; return true; }},
    {9, "time left in minutes", true,
     [](const std::string& v, DropCaller& c) { return Number(&DropCaller::minutes_left, v, c); }},
    {10, "emulation", false, Emulation},
    {11, "node", false, [](const std::string& v, DropCaller& c) { return Number(&DropCaller::node, v, c); }},
};

}  // namespace

std::span<const DropLineField> Door32Fields() { return kFields; }

bool ReadDoor32(std::string_view text, DropCaller& caller, std::string& problem) {
  if (!ReadDropLines("DOOR32.SYS", DropLines(text), kFields, caller, problem)) return false;
  if (caller.comm == Comm::kTelnet && !AllDigits(caller.handle)) {
    problem = "DOOR32.SYS line 2 (comm or socket handle): a telnet socket is a descriptor number, not \"" +
              caller.handle + "\"";
    return false;
  }
  return true;
}

}  // namespace door
