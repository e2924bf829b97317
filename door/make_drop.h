#pragma once

#include <string>
#include <vector>

#include "door/drop_kind.h"

namespace door {

// A call for the sysop to try the door with, without a BBS.
struct TestCall {
  std::string name = "TEST CALLER";
  int minutes = 60;
  bool graphics = true;
  bool local = true;
  int handle = 0;  // DOOR32.SYS: the caller's socket for a remote call
};

// Reads the options after --make-drop FILE: --name TEXT, --minutes N,
// --graphics, --plain, --local, --remote, --handle N. False with the
// reason for an option it does not know or a bad value.
bool ParseTestCall(const std::vector<std::string>& options, TestCall& call, std::string& problem);



}  // namespace door
