/*
 * Turns the text of a DOOR.SYS into a DropCaller by way of a table that ties line numbers, counted
 * from 1, to parsers. ReadDoorSys splits the text and hands it with kFields to ReadDropLines,
 * which reports through `problem`. A parser checks its value before it stores anything, so a
 * refused line leaves its member as it was.
 */
#include "door/door_sys.h"

#include <algorithm>
#include <cctype>

#include "platform/text_case.h"

namespace door {
namespace {

using platform::Upper;

using Comm = DropCaller::Comm;

// "COM1:" (the colon may be left out); COM0: is a local game.
bool Port(const std::string& value, DropCaller& c) {
  // The port name is rebuilt from the number, so "com2" and "COM2:" both end as "COM2:", with the
  // digit at index 3 where TakeDropCaller takes it.
  int digits = 0;
  if (!ParseComPort(value, digits) || digits < 0) return false;
  c.comm = digits == 0 ? Comm::kLocal : Comm::kSitePort;
  c.port_name = "COM" + std::to_string(digits) + ":";
  return true;
}

bool Rate(std::string DropCaller::*field, const std::string& value, DropCaller& c) {
  int rate = 0;
  if (!ParseWhole(value, rate) || rate < 0) return false;
  // The number is a check; the text itself is kept, because the record and the session hold speeds
  // as text.
  c.*field = value;
  return true;
}

bool Flag(bool DropCaller::*field, const std::string& value, DropCaller& c) {
  bool on = false;
  if (!YesNo(value, on)) return false;
  c.*field = on;
  return true;
}

// GR and RIP callers take ANSI; NG and 7E are plain text.
bool Graphics(const std::string& value, DropCaller& c) {
  std::string mode = Upper(value);
  if (mode != "GR" && mode != "RIP" && mode != "NG" && mode != "7E") return false;
  c.graphics = mode == "GR" || mode == "RIP";
  return true;
}

bool ClockTime(const std::string& value, DropCaller& c) {
  // The length test comes first: it keeps value[2] and both substr calls inside the string.
  // "21:15" passes, "9:15" does not.
  bool shape = value.size() == 5 && value[2] == ':' && AllDigits(value.substr(0, 2)) && AllDigits(value.substr(3));
  if (!shape) return false;
  c.logon_time = value;
  return true;
}

// Older files have Y here for a line locked at 19200.
bool DteRate(const std::string& value, DropCaller& c) {
  // Caught before Rate, which would refuse a letter.
  if (value == "Y" || value == "y") {
    c.line_rate = "19200";
    return true;
  }
  return Rate(&DropCaller::line_rate, value, c);
}

constexpr DropLineField kFields[] = {
    {1, "comm port", true, Port},
    {2, "baud rate", true, [](const std::string& v, DropCaller& c) { return Rate(&DropCaller::speed, v, c); }},
    {4, "node", false, WholeField<&DropCaller::node>},
    {5, "DTE rate", false, DteRate},
    {6, "screen display", false, [](const std::string& v, DropCaller& c) { return Flag(&DropCaller::display, v, c); }},
    {7, "printer", false, [](const std::string& v, DropCaller& c) { return Flag(&DropCaller::printer, v, c); }},
    {8, "page bell", false, [](const std::string& v, DropCaller& c) { return Flag(&DropCaller::page_bell, v, c); }},
    {10, "user full name", false, TextField<&DropCaller::real_name>},
    {19, "minutes remaining", true, WholeField<&DropCaller::minutes_left>},
    {20, "graphics mode", false, Graphics},
    {26, "user record", false, WholeField<&DropCaller::user_record>},
    {36, "alias", false, TextField<&DropCaller::alias>},
    {44, "time of this call", false, ClockTime},
};

}  // namespace

std::span<const DropLineField> DoorSysFields() { return kFields; }

bool ReadDoorSys(std::string_view text, DropCaller& caller, std::string& problem) {
  return ReadDropLines("DOOR.SYS", DropLines(text), kFields, caller, problem);
}

}  // namespace door
