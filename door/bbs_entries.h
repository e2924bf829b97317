#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace door {

// One file of a BBS package's own entry for the door, ready to paste or
// install, as docs/SYSOP.md shows it.
struct BbsEntry {
  std::string file;  // its name in the door directory's bbs/ folder
  std::string text;
  bool executable = false;
};

// The packages --setup --bbs knows: synchronet, mystic, enigma, wwiv,
// generic.
const std::vector<std::string_view>& BbsPackages();

// The entries of `package` for the door directory `door_dir` and the
// programs `door_program` and `daily_program` (absolute paths); empty for
// a package it does not know.
std::vector<BbsEntry> BbsEntries(std::string_view package, const std::string& door_dir,
                                 const std::string& door_program, const std::string& daily_program);

}  // namespace door
