#pragma once

#include <string_view>

namespace door {

// The drop files the door takes from a BBS.
enum class DropKind {
  kPcBoard,  // PCBOARD.SYS: one 128-byte record, written back at the end
  kDoor32,   // DOOR32.SYS: 11 text lines, only read
  kDoorSys,  // DOOR.SYS: up to 52 text lines, only read
};

// The kind of the drop file at `path` holding `bytes`: by the file's name
// (PCBOARD.SYS, DOOR32.SYS, DOOR.SYS in any case), or, when the name says
// nothing, by its first lines; anything else is taken as PCBOARD.SYS.
DropKind DetectDropKind(std::string_view path, std::string_view bytes);

// "PCBOARD.SYS", "DOOR32.SYS" or "DOOR.SYS".
std::string_view DropKindName(DropKind kind);

}  // namespace door
