#pragma once

#include <string_view>

namespace platform {

// Sends one error line to the system log (LOG_USER, tagged "skulkton"), where
// `journalctl` shows it: the sysop's last word on an error the door could not
// write into its own log, a full disk most of all.
void WriteSystemLog(std::string_view text);

}  // namespace platform
