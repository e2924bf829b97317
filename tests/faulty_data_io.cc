/*
 * Counts calls by kind and in total, and turns the chosen ones into failures before or instead of
 * passing them to the inner DataIo. Each counted operation first asks Count for a planned fault:
 * none means a plain pass-through, otherwise Throw raises a platform::Failure. Reads, writes and
 * appends can also move half their bytes. Faults are set by absolute call number, so each fires at
 * most once.
 */
#include "tests/faulty_data_io.h"

#include <cerrno>
#include <cstring>

#include "platform/failure.h"

namespace testing_support {
namespace {

enum TrapSite {
  kPlannedFault = 2099,
};

}  // namespace


void FaultyDataIo::FailCall(Call kind, int nth, Fault fault) {
  // Turns the relative nth into the count that call will reach: after 3 writes, nth 1 is stored as
  // 4.
  plan_.push_back({kind, Calls(kind) + nth, fault});
}

void FaultyDataIo::FailAnyCall(int nth, Fault fault) {
  // The total starts at 0 and is raised before the comparison, so the initial any_at_ of 0 matches
  // no call.
  any_at_ = all_ + nth;
  any_fault_ = fault;
}

const FaultyDataIo::Planned* FaultyDataIo::Count(Call kind) {
  int now = ++counts_[static_cast<size_t>(kind)];
  // This test comes first, so a fault set for any call wins over one planned for the same call by
  // kind.
  if (++all_ == any_at_) {
    bool writes = kind == Call::kWrite || kind == Call::kAppend;
    // Kept in a member because the caller uses the returned pointer after Count has ended.
    any_planned_ = Planned{kind, now, writes ? any_fault_ : Fault::kIoError};
    return &any_planned_;
  }
  for (const Planned& p : plan_)
    if (p.kind == kind && p.at == now) return &p;
  return nullptr;
}

void FaultyDataIo::Throw(const Planned& p, const std::string& what) const {
  int number = p.fault == Fault::kIoError ? EIO : ENOSPC;
  throw platform::Failure(number, kPlannedFault, what + ": " + std::strerror(number) + " (planned)");
}

platform::DataHandle FaultyDataIo::Open(const std::string& name, platform::OpenMode mode) {
  if (const Planned* p = Count(Call::kOpen)) Throw(*p, name + ": open");
  return inner_.Open(name, mode);
}

size_t FaultyDataIo::ReadSome(const platform::DataHandle& h, char* buffer, size_t size, off_t offset) {
  const Planned* p = Count(Call::kRead);
  if (!p) return inner_.ReadSome(h, buffer, size, offset);
  // A single byte cannot be halved: size / 2 would be 0, which a reader takes for end of file, so
  // it fails instead.
  if (p->fault != Fault::kShortWrite || size < 2) Throw(*p, h.name + ": read");
  return inner_.ReadSome(h, buffer, size / 2, offset);
}

size_t FaultyDataIo::WriteSome(const platform::DataHandle& h, std::string_view bytes, off_t offset) {
  const Planned* p = Count(Call::kWrite);
  if (!p) return inner_.WriteSome(h, bytes, offset);
  // A torn write of 10 bytes puts 5 in the file and then throws below, while a short one stores 5
  // and returns the inner count.
  if (p->fault == Fault::kTornWrite && bytes.size() >= 2) inner_.WriteSome(h, bytes.substr(0, bytes.size() / 2), offset);
  if (p->fault != Fault::kShortWrite || bytes.size() < 2) Throw(*p, h.name + ": write");
  return inner_.WriteSome(h, bytes.substr(0, bytes.size() / 2), offset);
}

size_t FaultyDataIo::AppendSome(const platform::DataHandle& h, std::string_view bytes) {
  const Planned* p = Count(Call::kAppend);
  if (!p) return inner_.AppendSome(h, bytes);
  if (p->fault == Fault::kTornWrite && bytes.size() >= 2) inner_.AppendSome(h, bytes.substr(0, bytes.size() / 2));
  if (p->fault != Fault::kShortWrite || bytes.size() < 2) Throw(*p, h.name + ": append");
  return inner_.AppendSome(h, bytes.substr(0, bytes.size() / 2));
}

off_t FaultyDataIo::Length(const platform::DataHandle& h) {
  if (const Planned* p = Count(Call::kLength)) Throw(*p, h.name + ": stat");
  return inner_.Length(h);
}

// Shares its count with Lock, so a planned lock fault hits whichever of the two comes at that
// number. It throws, unlike a lock held elsewhere, whose result comes from the inner call.
bool FaultyDataIo::TryLock(const platform::DataHandle& h, off_t start, off_t length) {
  if (const Planned* p = Count(Call::kLock)) Throw(*p, h.name + ": lock");
  return inner_.TryLock(h, start, length);
}

void FaultyDataIo::Lock(const platform::DataHandle& h, off_t start, off_t length) {
  if (const Planned* p = Count(Call::kLock)) Throw(*p, h.name + ": lock");
  inner_.Lock(h, start, length);
}

// Not counted, so unlocking does not shift the numbers of planned faults.
void FaultyDataIo::Unlock(const platform::DataHandle& h, off_t start, off_t length) { inner_.Unlock(h, start, length); }

void FaultyDataIo::Truncate(const platform::DataHandle& h, off_t length) {
  if (const Planned* p = Count(Call::kTruncate)) Throw(*p, h.name + ": truncate");
  inner_.Truncate(h, length);
}

void FaultyDataIo::Sync(const platform::DataHandle& h) {
  if (const Planned* p = Count(Call::kSync)) Throw(*p, h.name + ": sync");
  inner_.Sync(h);
}

void FaultyDataIo::SyncDirectory(const std::string& dir) {
  if (const Planned* p = Count(Call::kSync)) Throw(*p, dir + ": sync directory");
  inner_.SyncDirectory(dir);
}

void FaultyDataIo::Rename(const std::string& from, const std::string& to) {
  // The fault comes before the inner call, so the file still has its old name when this throws.
  if (const Planned* p = Count(Call::kRename)) Throw(*p, from + ": rename");
  inner_.Rename(from, to);
}

void FaultyDataIo::Remove(const std::string& name) {
  if (const Planned* p = Count(Call::kRemove)) Throw(*p, name + ": remove");
  inner_.Remove(name);
}

}  // namespace testing_support
