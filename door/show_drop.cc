#include "door/show_drop.h"

#include <cstdio>

#include "door/carrier.h"
#include "door/door32_sys.h"
#include "door/door_sys.h"
#include "door/drop_lines.h"

namespace door {
namespace {

struct PcBoardField {
  std::string_view name;
  bool number;  // a 16-bit number rather than text
};

// The names of PCBOARD.SYS's 33 fields, in order.
constexpr PcBoardField kPcBoardFields[] = {
    {"display on/off", false},       {"printer on/off", false},
    {"page bell on/off", false},     {"caller alarm on/off", false},
    {"sysop flag", false},           {"error-corrected connection", false},
    {"graphics mode", false},        {"node chat status", false},
    {"port speed", false},           {"connect speed", false},
    {"user record number", true},    {"first name", false},
    {"password", false},             {"log-on minute", true},
    {"minutes used today", true},    {"log-on time", false},
    {"minutes allowed", true},       {"download kilobytes allowed", true},
    {"conference", false},           {"conferences joined", false},
    {"conferences scanned", false},  {"conference added minutes", true},
    {"credit minutes", true},        {"language", false},
    {"full name", false},            {"minutes left", true},
    {"node number", false},          {"event time", false},
    {"event active", false},         {"reserved", false},
    {"memorized message", false},    {"port number", false},
    {"reserved", false},
};

// The text with anything unprintable shown as \xNN, in quotes.
std::string Shown(std::string_view text) {
  std::string shown = "\"";
  for (unsigned char c : text) {
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      shown += hex;
    }
  }
  return shown + "\"";
}

std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string PcBoardFields(const Session& s) {
  std::string dump;
  for (int number = 1; number <= 33; ++number) {
    const PcBoardField& f = kPcBoardFields[number - 1];
    std::string value = f.number ? std::to_string(s.Drop.Number(number)) : Shown(s.Drop.RawField(number));
    if (number == field::kPassword) value = "(not shown)";
    dump += Padded("  field " + std::to_string(number), 11) + Padded(std::string(f.name), 28) + value + "\n";
  }
  return dump;
}

std::string TextFields(const Session& s, const std::string& bytes) {
  std::vector<std::string> lines = DropLines(bytes);
  auto table = s.DropFileKind == DropKind::kDoor32 ? Door32Fields() : DoorSysFields();
  std::string dump = "  " + std::to_string(lines.size()) + " lines\n";
  for (const DropLineField& f : table) {
    bool present = static_cast<size_t>(f.line) <= lines.size();
    std::string value = present ? Shown(lines[f.line - 1]) : "(missing)";
    dump += Padded("  line " + std::to_string(f.line), 11) + Padded(std::string(f.name), 28) + value + "\n";
  }
  return dump;
}

}  // namespace

std::string DropFileDump(const Session& s, const std::string& bytes) {
  std::string dump = s.DropFilePath + ": " + std::string(DropKindName(s.DropFileKind)) + "\n";
  dump += s.DropFileKind == DropKind::kPcBoard ? PcBoardFields(s) : TextFields(s, bytes);
  bool local = IsLocalSpeed(s.Drop.Field(field::kConnectSpeed));
  std::string line = local ? "none (a local game at the sysop's console)" : CallerLineSetting(s);
  if (!local && line.empty()) line = "none: " + s.PortName + " is no port the door knows (Bad Com)";
  const std::pair<std::string, std::string> derived[] = {
      {"caller", Shown(s.CallerName)},
      {"first name", Shown(s.CallerFirstName)},
      {"last name", Shown(s.CallerLastName)},
      {"time left", std::to_string(static_cast<long>(s.time.SecondsLeft())) + " seconds"},
      {"graphics", s.Graphics ? "on (ANSI colour)" : "off"},
      {"local display", s.DisplayOn ? "on" : "off"},
      {"port", Shown(s.PortName)},
      {"caller's line", line},
      {"speed", Shown(s.BaudText)},
      {"written back", s.DropFileKind == DropKind::kPcBoard ? "yes, at the end of the call" : "never"},
  };
  dump += "As the door takes it:\n";
  for (const auto& [name, value] : derived) dump += "  " + Padded(name, 15) + value + "\n";
  return dump;
}

}  // namespace door
