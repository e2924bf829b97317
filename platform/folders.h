#pragma once

#include <string>
#include <vector>

#include "platform/data_io.h"

namespace platform {

// The names of the regular files directly in `folder`, sorted; none when
// it does not exist. Symbolic links, folders and the rest are left out.
std::vector<std::string> RegularFilesIn(const std::string& folder);

// Makes `folder` (its parent must exist); one that exists already is fine.
// Throws Failure when it cannot be made.
void MakeFolder(const std::string& folder);

// True when the folder exists.
bool FolderExists(const std::string& folder);

// Whether an open file is for its owner's eyes only: owned by this user,
// with no access at all for the group or others.
bool OwnerOnly(const DataHandle& h);
// For a program that never reads a secret file (the door and its league
// key): true only when this program may open `name` and it is open to others
// as well. A file missing or closed even to this program is not.
bool OpenToOthers(DataIo& io, const std::string& name);
// Takes every access from the group and others (mode 0600).
void MakeOwnerOnly(const DataHandle& h);

}  // namespace platform
