#include "platform/replace_file.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <regex>

#include "platform/failure.h"

namespace platform {
namespace {

constexpr int kNameTries = 1000;

std::string TemporaryName(const std::string& name) {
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
  io_.Sync(handle_);
  std::string name = handle_.name;
  io_.Close(handle_);
  handle_.name = name;  // still ours to remove until the rename succeeds
  io_.Rename(name, target);
  kept_ = true;
}

std::vector<std::string> RemoveDeadTemporaries(DataIo& io, const std::string& dir) {
  static const std::regex kOurs(R"(.+\.([0-9]{1,9})-[0-9]+\.tmp)");
  std::vector<std::string> removed;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    std::string name = entry.path().filename().string();
    std::smatch match;
    if (!std::regex_match(name, match, kOurs)) continue;
    auto pid = static_cast<pid_t>(std::stol(match[1].str()));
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
  TemporaryFile temporary(io, name);
  WriteAll(io, temporary.handle(), bytes, 0);
  temporary.Keep(name);
}

}  // namespace platform
