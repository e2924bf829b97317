#pragma once

#include <string>

#include "door/session.h"

namespace door {

// Reads DropFilePath (PCBOARD.SYS, DOOR32.SYS or DOOR.SYS, see
// DetectDropKind) into Drop and derives the time, port, speed, names,
// display and graphics values. Returns false, with the reason in `problem`,
// when the file is missing, shorter than its record, or lacks a line the
// door needs.
bool ReadDropFile(Session& s, std::string& problem);

// Writes PCBOARD.SYS back with the time left, credit minutes and graphics
// as they stand now, once start-up has accepted it; leaves a DOOR32.SYS or
// DOOR.SYS alone.
void WriteDropFile(Session& s);

// The port speed rule: the connect speed, or 19200 or 9600 when the port
// speed says the modem is locked at that rate.
std::string DeriveBaudText(const std::string& port_speed, const std::string& connect_speed);

// The caller's names from the first-name and full-name fields.
void DeriveNames(Session& s);

}  // namespace door
