#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "door/drop_file.h"
#include "platform/clock.h"
#include "platform/site_config.h"

namespace door {

// The drop files the door takes from a BBS.
enum class DropKind {
  kPcBoard,  // PCBOARD.SYS: one 128-byte record, written back at the end
  kDoor32,   // DOOR32.SYS: 11 text lines, only read
  kDoorSys,  // DOOR.SYS: up to 52 text lines, only read
};

// What a drop file says about the call, whatever its kind.
struct DroppedCall {
  DropKind kind = DropKind::kPcBoard;
  // PCBOARD.SYS as read, so that fields the door does not interpret go
  // back unchanged; a text drop file's values in a record of that shape
  // (what the status bar and the sysop's keys show).
  DropFileInfo record;
  // The caller's line named by the drop file itself ("telnet:5", a
  // device); empty when the site's setting for port_name names it.
  std::string line_setting;
  // The socket handle a DOOR32.SYS names for a telnet caller, as written
  // (0 or less when the BBS has none to give).
  std::optional<long> socket_handle;
  std::string first_name, last_name, name;
  std::string port_name, baud_text;
  double seconds_left = 0;
  double credit_minutes = 0;
  bool display_on = true;
  bool graphics = false;
};

// What a kind's reader may need beside the file's bytes.
struct DropReading {
  std::string_view path, kind_name;
  const platform::SiteConfig& site;
  const platform::Clock* clock;  // gives a log-on time the file lacks; may be null
};

struct TestCall;

// One kind of drop file: everything the door does that depends on it.
struct DropKindRow {
  DropKind kind;
  std::string_view name;  // the file's name, in any case
  // Whether a file whose name says nothing is of this kind, by its first
  // lines.
  bool (*recognised)(const std::vector<std::string>& first_lines);
  // The file's bytes into `call`; false, with the reason, when the door
  // cannot use them.
  bool (*read)(const DropReading& reading, const std::string& bytes, DroppedCall& call, std::string& problem);
  // Whether the time left and the settings go back into it at the end.
  bool written_back;
  // The file a BBS would write for a test call; `logon` is "hh:mm".
  std::string (*make)(const TestCall& call, const std::string& logon);
  // Every field of it the door knows, as stored, one a line.
  std::string (*show)(const DroppedCall& call, const std::string& bytes);
};

// The rows' functions, each defined beside its likes: the readers in
// drop_exchange.cc, the test-call writers in make_drop.cc, the field lists
// in show_drop.cc.
bool ReadPcBoard(const DropReading& reading, const std::string& bytes, DroppedCall& call, std::string& problem);
bool ReadDoor32Drop(const DropReading& reading, const std::string& bytes, DroppedCall& call, std::string& problem);
bool ReadDoorSysDrop(const DropReading& reading, const std::string& bytes, DroppedCall& call, std::string& problem);
std::string TestPcBoard(const TestCall& call, const std::string& logon);
std::string TestDoor32(const TestCall& call, const std::string& logon);
std::string TestDoorSys(const TestCall& call, const std::string& logon);
std::string ShowPcBoardFields(const DroppedCall& call, const std::string& bytes);
std::string ShowDoor32Lines(const DroppedCall& call, const std::string& bytes);
std::string ShowDoorSysLines(const DroppedCall& call, const std::string& bytes);

// Every kind, in the order their contents are tried; the last takes any
// file the others do not recognise.
std::span<const DropKindRow> DropKinds();

const DropKindRow& DropKindRowOf(DropKind kind);

// The kind of the drop file at `path` holding `bytes`: by the file's name
// in any case, or, when the name says nothing, by its first lines.
const DropKindRow& DetectDropRow(std::string_view path, std::string_view bytes);
DropKind DetectDropKind(std::string_view path, std::string_view bytes);

// "PCBOARD.SYS", "DOOR32.SYS" or "DOOR.SYS".
std::string_view DropKindName(DropKind kind);

}  // namespace door
