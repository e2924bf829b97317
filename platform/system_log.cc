/*
 * Passes one line to syslog, copied first because %s needs a terminating null.
 */
#include "platform/system_log.h"

#include <syslog.h>

#include <string>

namespace platform {

void WriteSystemLog(std::string_view text) {
  std::string line(text);
  openlog("skulkton", LOG_PID, LOG_USER);
  syslog(LOG_ERR, "%s", line.c_str());
  closelog();
}

}  // namespace platform
