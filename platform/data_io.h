#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// How a data file is opened.
enum class OpenMode {
  kReadWrite,  // read and write, created empty when missing
  kRead,       // read only; a missing file is an answer (the handle is not open)
  kAppend,     // every write goes to the end; created empty when missing
  kCreate,     // read and write, emptied (or created) first
  kCreateNew,  // read and write, created here: a name that exists is a failure (EEXIST)
};

// An open data file. The name is kept for the error trap's message.
struct DataHandle {
  int fd = -1;
  std::string name;
  bool open() const { return fd >= 0; }
};

// The one seam every read and write of the game's data files goes through.
// Each call that fails throws Failure with the errno and a location number;
// none of them returns an error code. Only regular files are opened: a
// FIFO, device or directory is a failure, found without waiting on it; and
// a file opened for writing is never reached through a symbolic link.
class DataIo {
 public:
  virtual ~DataIo() = default;
  virtual DataHandle Open(const std::string& name, OpenMode mode) = 0;
  // Reads up to `size` bytes at `offset`; returns how many (0 at the end).
  virtual size_t ReadSome(const DataHandle& h, char* buffer, size_t size, off_t offset) = 0;
  // Writes some of `bytes` at `offset`; returns how many (at least 1 when
  // `bytes` is not empty). A caller that needs all of them loops: WriteAll.
  virtual size_t WriteSome(const DataHandle& h, std::string_view bytes, off_t offset) = 0;
  // One write at the end of a file opened with kAppend; returns how many
  // bytes it wrote.
  virtual size_t AppendSome(const DataHandle& h, std::string_view bytes) = 0;
  virtual off_t Length(const DataHandle& h) = 0;
  // Waits for a write lock of `length` bytes from `start` (0 = to the end
  // of any file length). Locks belong to the open file, so two opens of
  // one file in one process exclude each other where the system allows.
  virtual void Lock(const DataHandle& h, off_t start, off_t length) = 0;
  // The same lock without waiting: false when another open file holds
  // some of the range.
  virtual bool TryLock(const DataHandle& h, off_t start, off_t length) = 0;
  virtual void Unlock(const DataHandle& h, off_t start, off_t length) = 0;
  virtual void Truncate(const DataHandle& h, off_t length) = 0;
  virtual void Sync(const DataHandle& h) = 0;
  // Flushes the directory `dir` itself: a rename or a removal in it is on
  // disk only once its directory is, whatever was flushed of the files.
  virtual void SyncDirectory(const std::string& dir) = 0;
  // Closes and forgets the descriptor, also when closing reports a failure.
  virtual void Close(DataHandle& h) = 0;
  // False once the open file is no longer the one its name leads to (it was
  // renamed away or replaced), so a writer can reopen the name.
  virtual bool StillNamed(const DataHandle& h) = 0;
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  // Removes a file; a missing file is not a failure.
  virtual void Remove(const std::string& name) = 0;
};

// The real files. Stateless, shared by the whole process.
DataIo& SystemDataIo();

// All of `bytes` at `offset`, looping over short writes.
void WriteAll(DataIo& io, const DataHandle& h, std::string_view bytes, off_t offset);
// Exactly `size` bytes at `offset`, or fewer when the file ends first;
// returns what was read.
std::string ReadUpTo(DataIo& io, const DataHandle& h, size_t size, off_t offset);
// The same into `bytes`, whose room is kept from one read to the next: a
// pass that reads many pieces fills no fresh buffer for each.
void ReadUpToInto(DataIo& io, const DataHandle& h, size_t size, off_t offset, std::string& bytes);
// The same into `out`, room for `size` bytes that is never zero-filled
// first; returns how many were read.
size_t ReadUpTo(DataIo& io, const DataHandle& h, char* out, size_t size, off_t offset);
// The whole file.
std::string ReadWhole(DataIo& io, const DataHandle& h);

// An open data file closed on every way out. Close() reports a failure to
// close; the destructor closes quietly.
class DataFile {
 public:
  DataFile(DataIo& io, const std::string& name, OpenMode mode) : io_(io), h_(io.Open(name, mode)) {}
  ~DataFile();
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  DataIo& io() const { return io_; }
  const DataHandle& handle() const { return h_; }
  // Closes the file and opens its name again.
  void Reopen(OpenMode mode);
  bool open() const { return h_.open(); }
  off_t Length() { return io_.Length(h_); }
  void Close() { io_.Close(h_); }

 private:
  DataIo& io_;
  DataHandle h_;
};

// A write lock held while in scope.
class RangeLock {
 public:
  RangeLock(DataIo& io, const DataHandle& h, off_t start, off_t length);
  ~RangeLock();
  RangeLock(const RangeLock&) = delete;
  RangeLock& operator=(const RangeLock&) = delete;

 private:
  DataIo& io_;
  const DataHandle& h_;
  off_t start_, length_;
};

}  // namespace platform
