#include "door/drop_kind.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "door/drop_lines.h"
#include "platform/text_case.h"

namespace door {
namespace {

using platform::Lower;

struct KnownName {
  std::string_view name;
  DropKind kind;
};

constexpr KnownName kNames[] = {
    {"pcboard.sys", DropKind::kPcBoard},
    {"door32.sys", DropKind::kDoor32},
    {"door.sys", DropKind::kDoorSys},
};

// "COM1:", "com2", "COM0:" ...: how a DOOR.SYS begins.
bool IsComPort(std::string_view text) {
  std::string lower = Lower(text);
  if (lower.compare(0, 3, "com") != 0) return false;
  std::string_view number = std::string_view(lower).substr(3);
  if (!number.empty() && number.back() == ':') number.remove_suffix(1);
  return AllDigits(number);
}

}  // namespace

DropKind DetectDropKind(std::string_view path, std::string_view bytes) {
  size_t slash = path.find_last_of('/');
  std::string base = Lower(slash == std::string_view::npos ? path : path.substr(slash + 1));
  for (const KnownName& known : kNames) {
    if (base == known.name) return known.kind;
  }
  std::vector<std::string> lines = DropLines(bytes.substr(0, 256));
  if (lines.size() >= 2 && IsComPort(lines[0])) return DropKind::kDoorSys;
  // DOOR32.SYS opens with its comm type (0, 1 or 2) and the handle, a number.
  if (lines.size() >= 2 && lines[0].size() == 1 && lines[0][0] >= '0' && lines[0][0] <= '2' &&
      (AllDigits(lines[1]) || lines[1].starts_with("/dev/"))) {
    return DropKind::kDoor32;
  }
  return DropKind::kPcBoard;
}

std::string_view DropKindName(DropKind kind) {
  switch (kind) {
    case DropKind::kDoor32:
      return "DOOR32.SYS";
    case DropKind::kDoorSys:
      return "DOOR.SYS";
    case DropKind::kPcBoard:
      break;
  }
  return "PCBOARD.SYS";
}

}  // namespace door
