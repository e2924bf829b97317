/*
 * Turns a drop file that was already read into a text dump for the sysop. DropFileDump looks up
 * the row for the call's kind and lets that row's show function list the stored fields, either
 * from the parsed record or from the raw lines. It then adds the values worked out from the call,
 * including the line setting and whether the file gets written back. Nothing here changes the call
 * or the file.
 */
#include "door/show_drop.h"

#include <cstdio>

#include "door/carrier.h"
#include "door/door32_sys.h"
#include "door/door_sys.h"
#include "door/drop_lines.h"

namespace door {
namespace {

// The names of PCBOARD.SYS's 33 fields, in order.
constexpr std::string_view kPcBoardFields[] = {
    "display on/off",
    "printer on/off",
    "page bell on/off",
    "caller alarm on/off",
    "sysop flag",
    "error-corrected connection",
    "graphics mode",
    "node chat status",
    "port speed",
    "connect speed",
    "user record number",
    "first name",
    "password",
    "log-on minute",
    "minutes used today",
    "log-on time",
    "minutes allowed",
    "download kilobytes allowed",
    "conference",
    "conferences joined",
    "conferences scanned",
    "conference added minutes",
    "credit minutes",
    "language",
    "full name",
    "minutes left",
    "node number",
    "event time",
    "event active",
    "reserved",
    "memorized message",
    "port number",
    "reserved",
};

// The text with anything unprintable shown as \xNN, in quotes.
std::string Shown(std::string_view text) {
  std::string shown = "\"";
  // The bytes must be unsigned: a negative char would reach %02X as a large int and no longer fit
  // two digits.
  for (unsigned char c : text) {
    // Quotes and backslashes are escaped too, so the end of the value and each \x stay
    // unmistakable: a tab shows as \x09, a quote as \x22.
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      // Backslash, x, two digits and the closing null make five.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      shown += hex;
    }
  }
  return shown + "\"";
}

std::string Padded(std::string text, size_t width) {
  // Only ever lengthens: text of `width` or more comes back whole, with no blank after it.
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// Lists the lines named in `table`, whose numbers count from 1. Lines of the file that the table
// leaves out show up only in the total at the top.
std::string TextLines(std::span<const DropLineField> table, const std::string& bytes) {
  std::vector<std::string> lines = DropLines(bytes);
  std::string dump = "  " + std::to_string(lines.size()) + " lines\n";
  for (const DropLineField& f : table) {
    bool present = static_cast<size_t>(f.line) <= lines.size();
    std::string value = present ? Shown(lines[f.line - 1]) : "(missing)";
    dump += Padded("  line " + std::to_string(f.line), 11) + Padded(std::string(f.name), 28) + value + "\n";
  }
  return dump;
}

}  // namespace

std::string ShowPcBoardFields(const DroppedCall& call, const std::string&) {
  std::string dump;
  // Fields are numbered from 1 and the names are indexed from 0, so field 13 takes
  // kPcBoardFields[12]. The limit must match the length of that table.
  for (int number = 1; number <= 33; ++number) {
    std::string value = DropFileInfo::IsNumber(number) ? std::to_string(call.record.Number(number))
                                                        : Shown(call.record.RawField(number));
    // Replaced before the line is put together, so the password never gets into the dump.
    if (number == field::kPassword) value = "(not shown)";
    dump += Padded("  field " + std::to_string(number), 11) + Padded(std::string(kPcBoardFields[number - 1]), 28) +
            value + "\n";
  }
  return dump;
}

std::string ShowDoor32Lines(const DroppedCall&, const std::string& bytes) { return TextLines(Door32Fields(), bytes); }

std::string ShowDoorSysLines(const DroppedCall&, const std::string& bytes) {
  return TextLines(DoorSysFields(), bytes);
}

std::string DropFileDump(const std::string& path, const DroppedCall& call, const platform::SiteConfig& site,
                         const std::string& bytes) {
  const DropKindRow& kind = DropKindRowOf(call.kind);
  std::string dump = path + ": " + std::string(kind.name) + "\n";
  dump += kind.show(call, bytes);
  // A local game needs no line, so CallerLineSetting is asked for remote calls only, and an empty
  // answer then means an unknown port.
  bool local = IsLocalSpeed(call.record.Field(field::kConnectSpeed));
  std::string line = local ? "none (a local game at the sysop's console)" : CallerLineSetting(site, call);
  // The door turns such a call away before it takes the file, so it never
  // writes it back either.
  bool bad_com = !local && line.empty();
  if (bad_com) line = "none: " + call.port_name + " is no port the door knows (Bad Com)";
  std::string written_back = kind.written_back ? "yes, at the end of the call" : "never";
  // Overrides only a "yes": for a kind that is never written back, the plain "never" already
  // holds.
  if (bad_com && kind.written_back) written_back = "never: the door turns the call away (Bad Com)";
  // Text that came from the drop file goes through Shown, so control bytes in it cannot disturb
  // the sysop's screen.
  const std::pair<std::string, std::string> derived[] = {
      {"caller", Shown(call.name)},
      {"first name", Shown(call.first_name)},
      {"last name", Shown(call.last_name)},
      {"time left", std::to_string(static_cast<long>(call.seconds_left)) + " seconds"},
      {"graphics", call.graphics ? "on (ANSI colour)" : "off"},
      {"local display", call.display_on ? "on" : "off"},
      {"port", Shown(call.port_name)},
      {"caller's line", line},
      {"speed", Shown(call.baud_text)},
      {"written back", written_back},
  };
  dump += "As the door takes it:\n";
  for (const auto& [name, value] : derived) dump += "  " + Padded(name, 15) + value + "\n";
  return dump;
}

}  // namespace door
