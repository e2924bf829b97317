/*
 * Notes the directory of each name renamed or removed in a set, so many changes in one directory
 * cost one flush.
 */
#include "platform/renamed_directories.h"

namespace platform {

std::string DirectoryOf(std::string_view path) {
  size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  // For "/NAME" the part before the slash would be empty.
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

void RenamedDirectories::FlushChanged() {
  while (!changed_.empty()) {
    // Erased only after the flush returns: a throw keeps this directory and those after it.
    inner_.SyncDirectory(*changed_.begin());
    changed_.erase(changed_.begin());
  }
}

void RenamedDirectories::SyncDirectory(const std::string& dir) {
  inner_.SyncDirectory(dir);
  changed_.erase(dir);
}

void RenamedDirectories::Rename(const std::string& from, const std::string& to) {
  // Noted first: a rename that reports a failure may have been made.
  changed_.insert(DirectoryOf(from));
  changed_.insert(DirectoryOf(to));
  inner_.Rename(from, to);
}

void RenamedDirectories::Remove(const std::string& name) {
  changed_.insert(DirectoryOf(name));
  inner_.Remove(name);
}

}  // namespace platform
