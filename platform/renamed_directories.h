#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/data_io.h"

namespace platform {

// Passes every call on to another DataIo, and keeps the directories whose
// entries a rename or a removal has changed since they were last flushed:
// one flush of a directory puts all of them on disk together, however many
// files were replaced in it.
class RenamedDirectories : public DataIo {
 public:
  explicit RenamedDirectories(DataIo& inner) : inner_(inner) {}

  // Flushes each directory changed since the last call, once; nothing when
  // none was. A directory whose flush fails stays to be flushed.
  void FlushChanged();
  bool AnyChanged() const { return !changed_.empty(); }

  DataHandle Open(const std::string& name, OpenMode mode) override { return inner_.Open(name, mode); }
  size_t ReadSome(const DataHandle& h, char* buffer, size_t size, off_t offset) override {
    return inner_.ReadSome(h, buffer, size, offset);
  }
  size_t WriteSome(const DataHandle& h, std::string_view bytes, off_t offset) override {
    return inner_.WriteSome(h, bytes, offset);
  }
  size_t AppendSome(const DataHandle& h, std::string_view bytes) override { return inner_.AppendSome(h, bytes); }
  off_t Length(const DataHandle& h) override { return inner_.Length(h); }
  void Lock(const DataHandle& h, off_t start, off_t length) override { inner_.Lock(h, start, length); }
  bool TryLock(const DataHandle& h, off_t start, off_t length) override { return inner_.TryLock(h, start, length); }
  void Unlock(const DataHandle& h, off_t start, off_t length) override { inner_.Unlock(h, start, length); }
  void Truncate(const DataHandle& h, off_t length) override { inner_.Truncate(h, length); }
  void Sync(const DataHandle& h) override { inner_.Sync(h); }
  void SyncDirectory(const std::string& dir) override;
  void Close(DataHandle& h) override { inner_.Close(h); }
  bool StillNamed(const DataHandle& h) override { return inner_.StillNamed(h); }
  void Rename(const std::string& from, const std::string& to) override;
  void Remove(const std::string& name) override;

 private:
  DataIo& inner_;
  std::set<std::string> changed_;
};

// The directory that holds `path`: "." for a plain name.
std::string DirectoryOf(std::string_view path);

}  // namespace platform
