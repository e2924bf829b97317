#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_io.h"

namespace testing_support {

// Passes every call on to another DataIo, except the calls it
// was told to fail.
class FaultyDataIo : public platform::DataIo {
 public:
  enum class Call { kOpen, kRead, kWrite, kAppend, kLength, kLock, kTruncate, kSync, kRename, kRemove };
  enum class Fault {
    kIoError,     // EIO
    kNoSpace,     // ENOSPC
    kShortWrite,  // writes (or reads) only the first half, then reports that
    kTornWrite,   // writes only the first half, then fails with EIO (a kill mid-write)
  };

  explicit FaultyDataIo(platform::DataIo& inner) : inner_(inner) {}
  // The `nth` call of `kind` from now on (1 = the next one) meets `fault`.
  void FailCall(Call kind, int nth, Fault fault);
  // The `nth` call of any kind from now on meets `fault` (a write or an
  // append meets kTornWrite as asked; other calls fail with EIO).
  void FailAnyCall(int nth, Fault fault);
  // How many calls of `kind` have been made.
  int Calls(Call kind) const { return counts_[static_cast<size_t>(kind)]; }
  // How many calls of every kind.
  int AllCalls() const { return all_; }

  platform::DataHandle Open(const std::string& name, platform::OpenMode mode) override;
  size_t ReadSome(const platform::DataHandle& h, char* buffer, size_t size, off_t offset) override;
  size_t WriteSome(const platform::DataHandle& h, std::string_view bytes, off_t offset) override;
  size_t AppendSome(const platform::DataHandle& h, std::string_view bytes) override;
  off_t Length(const platform::DataHandle& h) override;
  void Lock(const platform::DataHandle& h, off_t start, off_t length) override;
  bool TryLock(const platform::DataHandle& h, off_t start, off_t length) override;
  void Unlock(const platform::DataHandle& h, off_t start, off_t length) override;
  void Truncate(const platform::DataHandle& h, off_t length) override;
  void Sync(const platform::DataHandle& h) override;
  // Counted, and failed, as a flush (Call::kSync).
  void SyncDirectory(const std::string& dir) override;
  void Close(platform::DataHandle& h) override { inner_.Close(h); }
  bool StillNamed(const platform::DataHandle& h) override { return inner_.StillNamed(h); }
  void Rename(const std::string& from, const std::string& to) override;
  void Remove(const std::string& name) override;

 private:
  struct Planned {
    Call kind;
    int at;  // the call count that fails
    Fault fault;
  };
  // Counts the call; returns the fault planned for it, if any.
  const Planned* Count(Call kind);
  [[noreturn]] void Throw(const Planned& p, const std::string& what) const;

  platform::DataIo& inner_;
  int counts_[10] = {};
  int all_ = 0;
  int any_at_ = 0;
  Fault any_fault_ = Fault::kIoError;
  Planned any_planned_{};
  std::vector<Planned> plan_;
};

}  // namespace testing_support
