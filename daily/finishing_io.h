#pragma once

#include "platform/data_io.h"

namespace daily {

// The door's files, kept from a killed daily run's half-done rewrite: a
// lock the door takes on the player or houses file, where the journal ends
// in a records step begun and not written (see RecordStep), is given only
// once that step is finished. The run that began it is gone, or the door
// could not hold a record of it: so the door lets the lock go again, takes
// the daily run's lock, writes the step from the journal's images and
// marks it written (FinishBegunRecords), and locks again. When another
// program holds the run's lock (a rerun about to finish the step, or a
// door finishing it), it waits for that and looks again. Costs one read of
// the journal's last bytes per lock of those two files; every other call
// goes straight through.
class FinishingDataIo : public platform::DataIo {
 public:
  explicit FinishingDataIo(platform::DataIo& inner) : inner_(inner) {}

  platform::DataHandle Open(const std::string& name, platform::OpenMode mode) override {
    return inner_.Open(name, mode);
  }
  size_t ReadSome(const platform::DataHandle& h, char* buffer, size_t size, off_t offset) override {
    return inner_.ReadSome(h, buffer, size, offset);
  }
  size_t WriteSome(const platform::DataHandle& h, std::string_view bytes, off_t offset) override {
    return inner_.WriteSome(h, bytes, offset);
  }
  size_t AppendSome(const platform::DataHandle& h, std::string_view bytes) override {
    return inner_.AppendSome(h, bytes);
  }
  off_t Length(const platform::DataHandle& h) override { return inner_.Length(h); }
  void Lock(const platform::DataHandle& h, off_t start, off_t length) override;
  bool TryLock(const platform::DataHandle& h, off_t start, off_t length) override;
  void Unlock(const platform::DataHandle& h, off_t start, off_t length) override { inner_.Unlock(h, start, length); }
  void Truncate(const platform::DataHandle& h, off_t length) override { inner_.Truncate(h, length); }
  void Sync(const platform::DataHandle& h) override { inner_.Sync(h); }
  void SyncDirectory(const std::string& dir) override { inner_.SyncDirectory(dir); }
  void Close(platform::DataHandle& h) override { inner_.Close(h); }
  bool StillNamed(const platform::DataHandle& h) override { return inner_.StillNamed(h); }
  void Rename(const std::string& from, const std::string& to) override { inner_.Rename(from, to); }
  void Remove(const std::string& name) override { inner_.Remove(name); }

 private:
  // With the lock just taken: true when it may be kept; else it has been
  // let go, and the step finished or waited for.
  bool KeepLock(const platform::DataHandle& h, off_t start, off_t length);

  platform::DataIo& inner_;
  // The journal's length when its last line read as a step begun that the
  // whole journal does not hold (a journal damaged before it, which a rerun
  // cuts off too): no step to wait for while it stays so.
  long long no_step_at_ = -1;
};

}  // namespace daily
