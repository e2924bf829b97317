#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/data_io.h"
#include "street/game.h"

namespace street {

// The event lines of the log's entries dated on or after `since` that name
// `name` (as a whole name, not the start of a longer one), leaving out the
// entries that begin with `caller_name`: those are his own doing.
std::vector<std::string> EntriesNaming(platform::DataIo& io, std::string_view since, std::string_view name,
                                       std::string_view caller_name);

// What the city did to the caller since his last call, oldest first, the
// first 20 and a count of the rest, then a pause; nothing at all when the
// log does not name him.
void ShowWhileAway(Game& g);

}  // namespace street
