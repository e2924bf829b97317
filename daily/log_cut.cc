#include "daily/log_cut.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/failure.h"

namespace daily {
namespace {

[[noreturn]] void Fail(int location, const std::string& what, const std::string& name) {
  throw platform::Failure(errno, location, what + " " + name);
}

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

// The last `keep` lines of a stream, oldest first.
class LastLines {
 public:
  explicit LastLines(size_t keep) : ring_(keep) {}
  void Add(std::string line) {
    ring_[static_cast<size_t>(count_ % static_cast<long long>(ring_.size()))] = std::move(line);
    ++count_;
  }
  long long count() const { return count_; }
  // Kept lines in order, each with CR LF, passed to `sink` a piece at a time.
  template <typename Sink>
  void Emit(Sink sink) const {
    size_t size = ring_.size();
    size_t first = static_cast<size_t>(count_ % static_cast<long long>(size));
    for (size_t k = 0; k < size; ++k) sink(ring_[(first + k) % size]);
  }

 private:
  std::vector<std::string> ring_;
  long long count_ = 0;
};

void ReadLines(int fd, const std::string& name, LastLines& lines) {
  std::string partial;
  char buffer[65536];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail(6021, "cannot read", name);
    if (got == 0) break;
    for (ssize_t i = 0; i < got; ++i) {
      if (buffer[i] != '\n') {
        partial += buffer[i];
        continue;
      }
      if (!partial.empty() && partial.back() == '\r') partial.pop_back();
      lines.Add(std::move(partial));
      partial.clear();
    }
  }
  if (!partial.empty()) {
    if (partial.back() == '\r') partial.pop_back();
    lines.Add(std::move(partial));
  }
}

void WriteAll(int fd, const std::string& bytes, const std::string& name) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      if (wrote == 0) errno = ENOSPC;
      Fail(6022, "cannot write", name);
    }
    done += static_cast<size_t>(wrote);
  }
}

void WriteCopy(const LastLines& lines, const std::string& copy, mode_t mode) {
  Descriptor out{open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode)};
  if (out.fd < 0) Fail(6023, "cannot create", copy);
  if (fchmod(out.fd, mode) != 0) Fail(6029, "cannot set the permissions of", copy);
  std::string pending;
  lines.Emit([&](const std::string& line) {
    pending += line;
    pending += "\r\n";
    if (pending.size() >= 65536) {
      WriteAll(out.fd, pending, copy);
      pending.clear();
    }
  });
  WriteAll(out.fd, pending, copy);
  if (fsync(out.fd) != 0) Fail(6024, "cannot flush", copy);
  int fd = out.fd;
  out.fd = -1;
  if (close(fd) != 0) Fail(6025, "cannot close", copy);
}

// Makes the rename itself durable; a directory that cannot be synced is no
// reason to fail a cut that has already happened.
void SyncDirectory() {
  Descriptor dir{open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd >= 0) fsync(dir.fd);
}

}  // namespace

LogCut CutLog(const std::string& log, const std::string& copy, size_t keep) {
  LogCut result;
  Descriptor in{open(log.c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0) {
    if (errno == ENOENT) return result;
    Fail(6026, "cannot open", log);
  }
  result.found = true;
  struct stat info;
  if (fstat(in.fd, &info) != 0) Fail(6027, "cannot examine", log);
  LastLines lines(keep);
  ReadLines(in.fd, log, lines);
  result.lines = lines.count();
  if (lines.count() <= static_cast<long long>(keep)) return result;
  try {
    WriteCopy(lines, copy, info.st_mode & 07777);
  } catch (...) {
    unlink(copy.c_str());  // a half-written copy must not be taken for a log
    throw;
  }
  if (std::rename(copy.c_str(), log.c_str()) != 0) Fail(6028, "cannot rename " + copy + " to", log);
  SyncDirectory();
  result.cut = true;
  return result;
}

}  // namespace daily
