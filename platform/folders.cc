/*
 * Lists and creates folders, and checks or sets who may use a file. The permission calls work on
 * an open descriptor, so they concern the opened file even if its name has since been given to
 * another.
 */
#include "platform/folders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/failure.h"

namespace platform {
namespace {

enum TrapSite {
  kMakeFolder = 2090,
  kMakeOwnerOnly = 2091,
};

}  // namespace

std::vector<std::string> RegularFilesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* directory = opendir(folder.c_str());
  if (directory == nullptr) return names;
  while (dirent* entry = readdir(directory)) {
    std::string name = entry->d_name;
    struct stat info;
    // lstat does not follow a symbolic link, so links are left out even when they lead to regular
    // files.
    if (lstat((folder + "/" + name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) names.push_back(name);
  }
  closedir(directory);
  // readdir promises no order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

void MakeFolder(const std::string& folder) {
  // An existing folder is a success, but another kind of file under that name is not.
  if (mkdir(folder.c_str(), 0777) == 0 || (errno == EEXIST && FolderExists(folder))) return;
  int number = errno;
  throw Failure(number, kMakeFolder, folder + ": mkdir: " + std::strerror(number));
}

bool FolderExists(const std::string& folder) {
  struct stat info;
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool OwnerOnly(const DataHandle& h) {
  struct stat info;
  if (fstat(h.fd, &info) != 0) return false;
  // A single group or other bit is enough to fail: 0640 leaves 0040 under the mask.
  return info.st_uid == geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool OpenToOthers(DataIo& io, const std::string& name) {
  try {
    DataFile file(io, name, OpenMode::kRead);
    if (!file.open()) return false;
    bool open_to_others = !OwnerOnly(file.handle());
    file.Close();
    return open_to_others;
  } catch (const Failure&) {
    // A file that cannot be opened or closed is reported as not open to others, just like a
    // missing one.
    return false;
  }
}

void MakeOwnerOnly(const DataHandle& h) {
  if (fchmod(h.fd, S_IRUSR | S_IWUSR) == 0) return;
  int number = errno;
  throw Failure(number, kMakeOwnerOnly, h.name + ": chmod: " + std::strerror(number));
}

}  // namespace platform
