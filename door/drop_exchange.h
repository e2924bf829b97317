#pragma once

#include <string>

#include "door/drop_kind.h"
#include "door/session.h"

namespace door {

// Reads the drop file at `path`, of the kind DetectDropRow finds, into
// `call`. Returns false, with the reason in `problem`, when the file is
// missing, shorter than its record, or lacks a line the door needs.
bool ReadDropFile(platform::DataIo& io, const std::string& path, const platform::SiteConfig& site,
                  const platform::Clock* clock, DroppedCall& call, std::string& problem);

// Reads the session's DropFilePath and takes what it says: Dropped, Drop,
// and the time, names, display, graphics, port and speed values.
bool ReadDropFile(Session& s, std::string& problem);

// Writes a drop file of a kind that is written back, once start-up has
// accepted it, with the time left, credit minutes and graphics as they
// stand now; leaves every other file alone.
void WriteDropFile(Session& s);

// The port speed rule: the connect speed, or 19200 or 9600 when the port
// speed says the modem is locked at that rate.
std::string DeriveBaudText(const std::string& port_speed, const std::string& connect_speed);

// The caller's names from the record's first-name and full-name fields.
void DeriveNames(const DropFileInfo& record, DroppedCall& call);

}  // namespace door
