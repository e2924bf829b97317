#include "platform/data_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/failure.h"

namespace platform {
namespace {

enum TrapSite {
  kOpenFailed = 2001,
  kReadFailed = 2002,
  kWriteFailed = 2003,
  kAppendFailed = 2004,
  kLengthFailed = 2005,
  kLockFailed = 2006,
  kUnlockFailed = 2007,
  kTruncateFailed = 2008,
  kSyncFailed = 2009,
  kCloseFailed = 2010,
  kRenameFailed = 2011,
  kRemoveFailed = 2012,
  kWriteStalled = 2013,
  kNotRegular = 2014,
  kDirectorySyncFailed = 2015,
};

[[noreturn]] void ThrowErrno(int number, int location, const std::string& name, const char* what) {
  throw Failure(number, location, name + ": " + what + ": " + std::strerror(number));
}

[[noreturn]] void ThrowErrno(int location, const std::string& name, const char* what) {
  ThrowErrno(errno, location, name, what);
}

// Every mode that may write refuses a symbolic link, so a link planted in
// the door directory cannot lead a write to another file.
int OpenFlags(OpenMode mode) {
  switch (mode) {
    case OpenMode::kReadWrite: return O_RDWR | O_CREAT | O_NOFOLLOW;
    case OpenMode::kRead: return O_RDONLY;
    case OpenMode::kAppend: return O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW;
    case OpenMode::kCreate: return O_RDWR | O_CREAT | O_NOFOLLOW;
    case OpenMode::kCreateNew: return O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
  }
  return O_RDONLY;
}

// The outcome of opening a file that must be a regular one.
struct OpenedFile {
  int fd = -1;               // open on success
  int error = 0;             // the errno of a failure
  bool not_regular = false;  // it opened, but is a FIFO, device or directory
};

// Opens `path` with `flags` (O_CLOEXEC added) without ever waiting on it: a
// FIFO or device with no one at the other end would hold the program for
// good. Anything but a regular file is closed again and refused. A
// successful open is left blocking.
OpenedFile OpenRegularFile(const std::string& path, int flags, int permissions = 0666) {
  OpenedFile opened;
  int fd;
  do fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, permissions);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    opened.error = errno;
    // A FIFO opened for writing without waiting, with no reader at the
    // other end.
    opened.not_regular = errno == ENXIO;
    return opened;
  }
  struct stat st{};
  if (::fstat(fd, &st) < 0 || !S_ISREG(st.st_mode)) {
    opened.error = S_ISREG(st.st_mode) ? errno : EINVAL;
    opened.not_regular = !S_ISREG(st.st_mode);
    ::close(fd);
    return opened;
  }
  int now = ::fcntl(fd, F_GETFL);
  if (now >= 0 && (flags & O_NONBLOCK) == 0) ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK);
  opened.fd = fd;
  return opened;
}

// What went wrong, for the message: a symbolic link (refused by
// O_NOFOLLOW) or a file that is not regular named plainly.
std::string OpenProblem(const OpenedFile& failed, const std::string& path) {
  if (failed.not_regular) return path + ": open: not a regular file (a FIFO, device or directory); refused";
  if (failed.error == ELOOP) return path + ": open: a symbolic link; the program does not write through links";
  return path + ": open: " + std::strerror(failed.error);
}

// Sets or clears a write lock, waiting for it unless `wait` is false.
// Open-file-description locks where the kernel has them: classic locks are
// per process and vanish when any descriptor of the file is closed.
int SetLock(int fd, short type, off_t start, off_t length, bool wait = true) {
  struct flock lock{};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = start;
  lock.l_len = length;
#ifdef F_OFD_SETLKW
  int rc;
  do rc = fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock);
  while (rc < 0 && errno == EINTR);
  if (rc == 0 || errno != EINVAL) return rc;
  lock.l_pid = 0;
#endif
  int classic;
  do classic = fcntl(fd, wait ? F_SETLKW : F_SETLK, &lock);
  while (classic < 0 && errno == EINTR);
  return classic;
}

class SystemIo : public DataIo {
 public:
  DataHandle Open(const std::string& name, OpenMode mode) override {
    OpenedFile opened = OpenRegularFile(name, OpenFlags(mode));
    int fd = opened.fd;
    if (fd < 0) {
      if (mode == OpenMode::kRead && opened.error == ENOENT) return DataHandle{fd, name};
      if (opened.not_regular) throw Failure(error::kNotRegularFile, kNotRegular, OpenProblem(opened, name));
      throw Failure(opened.error, kOpenFailed, OpenProblem(opened, name));
    }
    // Emptied only now that it is known to be a regular file.
    if (mode == OpenMode::kCreate && ::ftruncate(fd, 0) < 0) {
      int number = errno;
      ::close(fd);
      ThrowErrno(number, kTruncateFailed, name, "truncate");
    }
    return DataHandle{fd, name};
  }

  size_t ReadSome(const DataHandle& h, char* buffer, size_t size, off_t offset) override {
    ssize_t got;
    do got = ::pread(h.fd, buffer, size, offset);
    while (got < 0 && errno == EINTR);
    if (got < 0) ThrowErrno(kReadFailed, h.name, "read");
    return static_cast<size_t>(got);
  }

  size_t WriteSome(const DataHandle& h, std::string_view bytes, off_t offset) override {
    ssize_t put;
    do put = ::pwrite(h.fd, bytes.data(), bytes.size(), offset);
    while (put < 0 && errno == EINTR);
    if (put < 0) ThrowErrno(kWriteFailed, h.name, "write");
    if (put == 0 && !bytes.empty()) ThrowErrno(ENOSPC, kWriteStalled, h.name, "write");
    return static_cast<size_t>(put);
  }

  size_t AppendSome(const DataHandle& h, std::string_view bytes) override {
    ssize_t put;
    do put = ::write(h.fd, bytes.data(), bytes.size());
    while (put < 0 && errno == EINTR);
    if (put < 0) ThrowErrno(kAppendFailed, h.name, "append");
    return static_cast<size_t>(put);
  }

  off_t Length(const DataHandle& h) override {
    struct stat st{};
    if (::fstat(h.fd, &st) < 0) ThrowErrno(kLengthFailed, h.name, "stat");
    return st.st_size;
  }

  void Lock(const DataHandle& h, off_t start, off_t length) override {
    if (SetLock(h.fd, F_WRLCK, start, length) < 0) ThrowErrno(kLockFailed, h.name, "lock");
  }

  bool TryLock(const DataHandle& h, off_t start, off_t length) override {
    if (SetLock(h.fd, F_WRLCK, start, length, false) == 0) return true;
    if (errno == EAGAIN || errno == EACCES) return false;
    ThrowErrno(kLockFailed, h.name, "lock");
  }

  void Unlock(const DataHandle& h, off_t start, off_t length) override {
    if (SetLock(h.fd, F_UNLCK, start, length) < 0) ThrowErrno(kUnlockFailed, h.name, "unlock");
  }

  void Truncate(const DataHandle& h, off_t length) override {
    int rc;
    do rc = ::ftruncate(h.fd, length);
    while (rc < 0 && errno == EINTR);
    if (rc < 0) ThrowErrno(kTruncateFailed, h.name, "truncate");
  }

  void Sync(const DataHandle& h) override {
    if (::fsync(h.fd) < 0) ThrowErrno(kSyncFailed, h.name, "sync");
  }

  void SyncDirectory(const std::string& dir) override {
    int fd;
    do fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) ThrowErrno(kDirectorySyncFailed, dir, "open directory");
    if (::fsync(fd) < 0) {
      int number = errno;
      ::close(fd);
      ThrowErrno(number, kDirectorySyncFailed, dir, "sync");
    }
    ::close(fd);
  }

  void Close(DataHandle& h) override {
    if (!h.open()) return;
    int fd = h.fd;
    h.fd = -1;
    // The descriptor is gone even when close reports an error; retrying
    // could close someone else's.
    if (::close(fd) < 0 && errno != EINTR) ThrowErrno(kCloseFailed, h.name, "close");
  }

  bool StillNamed(const DataHandle& h) override {
    struct stat open_file{}, named{};
    if (::fstat(h.fd, &open_file) < 0 || ::stat(h.name.c_str(), &named) < 0) return false;
    return open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
  }

  void Rename(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) < 0) ThrowErrno(kRenameFailed, from, "rename");
  }

  void Remove(const std::string& name) override {
    if (::unlink(name.c_str()) < 0 && errno != ENOENT) ThrowErrno(kRemoveFailed, name, "remove");
  }
};

}  // namespace

DataIo& SystemDataIo() {
  static SystemIo io;
  return io;
}

void WriteAll(DataIo& io, const DataHandle& h, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    size_t put = io.WriteSome(h, bytes, offset);
    bytes.remove_prefix(put);
    offset += static_cast<off_t>(put);
  }
}

std::string ReadUpTo(DataIo& io, const DataHandle& h, size_t size, off_t offset) {
  std::string bytes;
  ReadUpToInto(io, h, size, offset, bytes);
  return bytes;
}

void ReadUpToInto(DataIo& io, const DataHandle& h, size_t size, off_t offset, std::string& bytes) {
  bytes.resize(size);
  bytes.resize(ReadUpTo(io, h, bytes.data(), size, offset));
}

size_t ReadUpTo(DataIo& io, const DataHandle& h, char* out, size_t size, off_t offset) {
  size_t have = 0;
  while (have < size) {
    size_t got = io.ReadSome(h, out + have, size - have, offset + static_cast<off_t>(have));
    if (got == 0) break;
    have += got;
  }
  return have;
}

std::string ReadWhole(DataIo& io, const DataHandle& h) {
  std::string all;
  for (;;) {
    std::string piece = ReadUpTo(io, h, 65536, static_cast<off_t>(all.size()));
    all += piece;
    if (piece.size() < 65536) return all;
  }
}

DataFile::~DataFile() {
  try {
    io_.Close(h_);
  } catch (const Failure&) {
    // Already on a way out; the first failure is the one to report.
  }
}

void DataFile::Reopen(OpenMode mode) {
  std::string name = h_.name;
  io_.Close(h_);
  h_ = io_.Open(name, mode);
}

RangeLock::RangeLock(DataIo& io, const DataHandle& h, off_t start, off_t length)
    : io_(io), h_(h), start_(start), length_(length) {
  io_.Lock(h_, start_, length_);
}

RangeLock::~RangeLock() {
  try {
    io_.Unlock(h_, start_, length_);
  } catch (const Failure&) {
    // Closing the file drops the lock in any case.
  }
}

}  // namespace platform
