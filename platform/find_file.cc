/*
 * Looks for the exact name first and scans the working folder only when that fails, returning the
 * name unchanged if nothing matches.
 */
#include "platform/find_file.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace platform {

std::string FindDoorFile(const std::string& name) {
  struct stat info;
  if (name.empty() || name.find('/') != std::string::npos || stat(name.c_str(), &info) == 0) return name;
  DIR* directory = opendir(".");
  if (directory == nullptr) return name;
  std::string found = name;
  while (dirent* entry = readdir(directory)) {
    // Among several entries differing only in case, the first one listed wins.
    if (strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = entry->d_name;
      break;
    }
  }
  closedir(directory);
  return found;
}

}  // namespace platform
