/*
 * Puts new contents in place through a temporary file beside the target: created under a name no
 * one holds, written, flushed, closed and renamed over the old file. Until the rename succeeds the
 * destructor removes the temporary file. The process number in its name lets a later sweep tell
 * the leftovers of dead programs from files still being written.
 */
#include "platform/replace_file.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

#include "platform/failure.h"

namespace platform {
namespace {

constexpr int kNameTries = 1000;

std::string TemporaryName(const std::string& name) {
  // Shared by the whole process and atomic, so two threads never draw the same number at once.
  static std::atomic<unsigned> next{0};
  return name + "." + std::to_string(::getpid()) + "-" + std::to_string(next++) + ".tmp";
}

}  // namespace

TemporaryFile::TemporaryFile(DataIo& io, const std::string& stem) : io_(io) {
  for (int attempt = 1;; ++attempt) {
    try {
      handle_ = io_.Open(TemporaryName(stem), OpenMode::kCreateNew);
      return;
    } catch (const Failure& failure) {
      // Only a name someone else holds is worth another try.
      if (failure.number() != EEXIST || attempt == kNameTries) throw;
    }
  }
}

TemporaryFile::~TemporaryFile() {
  if (kept_) return;
  // Copied before Close, which takes the handle by reference and may change it.
  std::string name = handle_.name;
  try {
    io_.Close(handle_);
  } catch (const Failure&) {
    // Already on a way out; the first failure is the one to report.
  }
  try {
    io_.Remove(name);
  } catch (const Failure&) {
  }
}

void TemporaryFile::Keep(const std::string& target) {
  // The flush must come before the rename, or a crash could leave the target's name on bytes that
  // never reached the disk.
  io_.Sync(handle_);
  KeepUnflushed(target);
}

void TemporaryFile::KeepUnflushed(const std::string& target) {
  std::string name = handle_.name;
  io_.Close(handle_);
  handle_.name = name;  // still ours to remove until the rename succeeds
  io_.Rename(name, target);
  kept_ = true;
}

namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process of a name TemporaryName made ("STEM.<pid>-<n>.tmp"); 0 for any
// other name.
pid_t TemporaryNameProcess(std::string_view name) {
  constexpr std::string_view kEnd = ".tmp";
  if (!name.ends_with(kEnd)) return 0;
  name.remove_suffix(kEnd.size());
  // Read from the right, as the stem may hold dots and dashes itself: "A-B.C.123-4.tmp" loses
  // ".tmp", then "-4", and the last dot leaves "123".
  size_t dash = name.rfind('-');
  if (dash == std::string_view::npos || !AllDigits(name.substr(dash + 1))) return 0;
  name = name.substr(0, dash);
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return 0;
  std::string_view pid = name.substr(dot + 1);
  // Nine digits at most keep the number within a 32-bit pid_t.
  if (!AllDigits(pid) || pid.size() > 9) return 0;
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

}  // namespace

std::vector<std::string> RemoveDeadTemporaries(DataIo& io, const std::string& dir) {
  std::vector<std::string> removed;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    std::string name = entry.path().filename().string();
    pid_t pid = TemporaryNameProcess(name);
    // Signal 0 sends nothing and only asks whether the process exists. Only ESRCH proves it gone;
    // EPERM means it lives under another user.
    if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    std::string path = dir == "." ? name : dir + "/" + name;
    try {
      io.Remove(path);
    } catch (const Failure& failure) {
      if (failure.number() != ENOENT) throw;  // gone already is as good
      continue;
    }
    removed.push_back(path);
  }
  return removed;
}

void ReplaceFile(DataIo& io, const std::string& name, std::string_view bytes) {
  // The full name is the stem, so the temporary file lies in the target's directory and the rename
  // stays within one file system.
  TemporaryFile temporary(io, name);
  WriteAll(io, temporary.handle(), bytes, 0);
  temporary.Keep(name);
}

}  // namespace platform
