#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/data_io.h"

namespace platform {

// A new, empty file that no one else has: created with O_CREAT|O_EXCL under
// a name of its own made from `stem` ("STEM.<pid>-<n>.tmp"), removed by the
// destructor unless Keep() moved it into place.
class TemporaryFile {
 public:
  TemporaryFile(DataIo& io, const std::string& stem);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const DataHandle& handle() const { return handle_; }
  const std::string& name() const { return handle_.name; }
  // Flushes the bytes to disk, closes the file and renames it over `target`.
  void Keep(const std::string& target);
  // The same without the flush: for bytes that a flush of `target` puts on
  // disk before anything relies on them.
  void KeepUnflushed(const std::string& target);

 private:
  DataIo& io_;
  DataHandle handle_;
  bool kept_ = false;
};

// Removes the temporary files of TemporaryFile's naming in `dir` whose
// process is gone: a program killed at the flush or the rename of a file it
// replaced leaves its temporary file behind, and only it could have removed
// it. A file whose process lives (a node writing it now) is left alone.
// Returns the names removed.
std::vector<std::string> RemoveDeadTemporaries(DataIo& io, const std::string& dir);

// Replaces `name` with `bytes` whole: written to a temporary file, flushed,
// then renamed into place, so a failure at any point (a full disk, a kill)
// leaves the old file as it was, never a part of the new one.
void ReplaceFile(DataIo& io, const std::string& name, std::string_view bytes);

}  // namespace platform
