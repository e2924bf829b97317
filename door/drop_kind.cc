/*
 * Decides which kind of drop file the door has been given, from a table with one row for each
 * kind. Detection compares the file's name with the rows first and then runs their content tests
 * in table order. Callers reach the functions that read, make and show a kind through the row they
 * get back.
 */
#include "door/drop_kind.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "door/drop_lines.h"
#include "platform/text_case.h"

namespace door {
namespace {

using platform::Lower;

// DOOR.SYS opens with its port, "COM1:".
bool LooksLikeDoorSys(const std::vector<std::string>& lines) {
  int port = 0;
  return lines.size() >= 2 && ParseComPort(lines[0], port);
}

// DOOR32.SYS opens with its comm type (0, 1 or 2) and the handle, a number.
bool LooksLikeDoor32(const std::vector<std::string>& lines) {
  return lines.size() >= 2 && lines[0].size() == 1 && lines[0][0] >= '0' && lines[0][0] <= '2' &&
         (AllDigits(lines[1]) || lines[1].starts_with("/dev/"));
}

bool AnyFile(const std::vector<std::string>&) { return true; }

// The order counts: AnyFile accepts whatever it is given, so a row placed below PCBOARD.SYS would
// never be found by content.
constexpr DropKindRow kKinds[] = {
    {DropKind::kDoorSys, "DOOR.SYS", LooksLikeDoorSys, ReadDoorSysDrop, false, TestDoorSys, ShowDoorSysLines},
    {DropKind::kDoor32, "DOOR32.SYS", LooksLikeDoor32, ReadDoor32Drop, false, TestDoor32, ShowDoor32Lines},
    {DropKind::kPcBoard, "PCBOARD.SYS", AnyFile, ReadPcBoard, true, TestPcBoard, ShowPcBoardFields},
};

}  // namespace

std::span<const DropKindRow> DropKinds() { return kKinds; }

const DropKindRow& DropKindRowOf(DropKind kind) {
  // The result is used without a test for the end, so each DropKind value needs its row in kKinds.
  return *std::find_if(std::begin(kKinds), std::end(kKinds), [kind](const DropKindRow& row) { return row.kind == kind; });
}

const DropKindRow& DetectDropRow(std::string_view path, std::string_view bytes) {
  size_t slash = path.find_last_of('/');
  std::string base = Lower(slash == std::string_view::npos ? path : path.substr(slash + 1));
  for (const DropKindRow& row : kKinds) {
    if (base == Lower(row.name)) return row;
  }
  // The content tests look no further than the second line, so the start of the file will do.
  std::vector<std::string> lines = DropLines(bytes.substr(0, 256));
  for (const DropKindRow& row : kKinds) {
    if (row.recognised(lines)) return row;
  }
  return kKinds[std::size(kKinds) - 1];
}

DropKind DetectDropKind(std::string_view path, std::string_view bytes) { return DetectDropRow(path, bytes).kind; }

std::string_view DropKindName(DropKind kind) { return DropKindRowOf(kind).name; }

}  // namespace door
