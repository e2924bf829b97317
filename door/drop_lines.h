#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace door {

// What a text drop file (DOOR32.SYS, DOOR.SYS) tells the door about the call.
struct DropCaller {
  enum class Comm {
    kLocal,     // the sysop plays at the console
    kSitePort,  // the site's setting for `port_name` (COM1:, COM2:) names the line
    kSerial,    // `handle`: a serial device path, or an inherited open descriptor
    kTelnet,    // `handle`: an inherited telnet socket
  };
  Comm comm = Comm::kLocal;
  std::string handle;  // as written: a number, or a device path
  std::string port_name;  // "COM1:" ...
  std::string speed;      // the connect speed as written
  std::string line_rate;  // the rate to open a serial line at, when it differs
  std::string real_name, alias;
  int minutes_left = 0;
  bool graphics = false;
  bool display = true, printer = false, page_bell = false;
  int node = 1;
  int user_record = 0;
  std::string logon_time;  // "hh:mm", empty when the file has none
};

// One line of a text drop file the door reads: its number (from 1), what
// it holds, whether the door cannot go on without it, and how it is taken.
// `read` returns false for a value it cannot use.
struct DropLineField {
  int line;
  std::string_view name;
  bool required;
  bool (*read)(const std::string& value, DropCaller& caller);
};

// The lines of a text file, each without its LF or CR LF ending and the
// blanks at either end; a last line without an ending counts too.
std::vector<std::string> DropLines(std::string_view text);

// Takes every field of `table` found in `lines` into `caller`. A missing
// required line or a required value its field cannot use gives false and
// the reason, naming the file kind, the line and the field; an optional
// line that is missing, blank or odd leaves its default.
bool ReadDropLines(std::string_view kind, const std::vector<std::string>& lines,
                   std::span<const DropLineField> table, DropCaller& caller, std::string& problem);

// Helpers for the field tables.
bool ParseWhole(const std::string& value, int& out);  // an optional sign and digits only
bool YesNo(const std::string& value, bool& out);       // Y or N, any case
bool AllDigits(std::string_view text);                 // one digit or more, nothing else
// "COM1:", "com2", "COM0:" ... (any case, the colon may be left out): the
// port's number (-1 for one too large to hold), or false for anything else.
bool ParseComPort(std::string_view text, int& number);

// Field reads for the tables: a whole number into `field`, or the value as
// it stands.
template <int DropCaller::*field>
bool WholeField(const std::string& value, DropCaller& c) {
  int number = 0;
  if (!ParseWhole(value, number)) return false;
  c.*field = number;
  return true;
}
template <std::string DropCaller::*field>
bool TextField(const std::string& value, DropCaller& c) {
  c.*field = value;
  return true;
}

}  // namespace door
