#pragma once

#include <string>

#include "door/drop_kind.h"
#include "platform/site_config.h"

namespace door {

// A dump of the drop file at `path` as the door read it into `call`
// (ReadDropFile): every field of it the door knows, as stored, then the
// values the door derives from them. For the sysop's troubleshooting.
std::string DropFileDump(const std::string& path, const DroppedCall& call, const platform::SiteConfig& site,
                         const std::string& bytes);


}  // namespace door
