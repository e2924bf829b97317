/*
 * Makes the bytes of sample drop files in three layouts from one TestCall, so that the same caller
 * can be tried through each. ParseTestCall fills the TestCall beforehand and is where values are
 * checked; the builders take them as they stand. Each builder returns the content as a string and
 * writes nothing to disk.
 */
#include "door/make_drop.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "door/drop_file.h"

namespace door {
namespace {

// The number of a field, not an amount of minutes.
constexpr int kMinutesAllowed = 17;

bool WholeNumber(const std::string& text, int low, int high, int& out) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text such as "60x", and `out` is left alone on failure, so a
  // default survives.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return false;
  }
  out = value;
  return true;
}

}  // namespace

std::string TestPcBoard(const TestCall& call, const std::string& logon) {
  DropFileInfo info;
  // Each field gets a zero or an empty text first, by the setter its kind needs, so this must come
  // before the real values below.
  for (int number = 1; number <= 33; ++number) {
    if (DropFileInfo::IsNumber(number)) {
      info.SetNumber(number, 0);
    } else {
      info.SetField(number, "");
    }
  }
  for (int flag : {1, 2, 3, 4, 6, 29}) info.SetField(flag, " 0");
  info.SetField(field::kDisplay, "-1");
  info.SetField(field::kGraphics, call.graphics ? "Y" : "N");
  info.SetField(field::kPortSpeed, call.local ? "" : "38400");
  info.SetField(field::kConnectSpeed, call.local ? "Local" : "38400");
  info.SetNumber(field::kUserRecord, 1);
  const std::string& name = call.name;
  // Without a blank, find gives npos and the whole name is taken.
  info.SetField(field::kFirstName, name.substr(0, name.find(' ')));
  info.SetField(field::kLogonTime, logon);
  info.SetField(field::kFullName, name);
  // The casts lose nothing for parsed minutes, which ParseTestCall holds to 32767.
  info.SetNumber(field::kMinutesLeft, static_cast<std::int16_t>(call.minutes));
  info.SetNumber(kMinutesAllowed, static_cast<std::int16_t>(call.minutes));
  info.SetField(field::kNode, "1");
  info.SetField(field::kPortNumber, call.local ? "0" : "1");
  return info.Bytes();
}

std::string TestDoor32(const TestCall& call, const std::string&) {
  std::string lines[] = {
      call.local ? "0" : "2", call.local ? "0" : std::to_string(call.handle), "38400", "Test call", "1", call.name,
      call.name, "100", std::to_string(call.minutes), call.graphics ? "1" : "0", "1"};
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string TestDoorSys(const TestCall& call, const std::string& logon) {
  // Lines not filled stay empty but are still written, since a value is known by its line number.
  std::string lines[52];
  const std::pair<int, std::string> filled[] = {
      {1, call.local ? "COM0:" : "COM1:"}, {2, call.local ? "0" : "38400"}, {3, "8"}, {4, "1"},
      {5, call.local ? "0" : "38400"}, {6, "Y"}, {7, "N"}, {8, "N"}, {9, "N"}, {10, call.name},
      {15, "100"}, {18, std::to_string(call.minutes * 60)}, {19, std::to_string(call.minutes)},
      {20, call.graphics ? "GR" : "NG"}, {21, "24"}, {26, "1"}, {36, call.name}, {44, logon}};
  for (const auto& [line, value] : filled) lines[line - 1] = value;
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

bool ParseTestCall(const std::vector<std::string>& options, TestCall& call, std::string& problem) {
  // Options apply in order, so a later one wins, and those before a refused one stay applied in
  // `call`.
  for (size_t i = 0; i < options.size(); ++i) {
    const std::string& option = options[i];
    bool has_value = i + 1 < options.size();
    if (option == "--graphics" || option == "--plain") {
      call.graphics = option == "--graphics";
    } else if (option == "--local" || option == "--remote") {
      call.local = option == "--local";
    } else if (option == "--name" && has_value && !options[i + 1].empty()) {
      call.name = options[++i];
    } else if (option == "--minutes" && has_value && WholeNumber(options[i + 1], 0, 32767, call.minutes)) {
      ++i;
    } else if (option == "--handle" && has_value && WholeNumber(options[i + 1], 0, 65535, call.handle)) {
      ++i;
    } else {
      problem = "--make-drop: cannot use " + option + (has_value ? " " + options[i + 1] : "");
      return false;
    }
  }
  return true;
}

}  // namespace door
