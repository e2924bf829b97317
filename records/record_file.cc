#include "records/record_file.h"

#include <optional>

#include "platform/failure.h"

namespace records {
namespace {

enum TrapSite {
  kRecordMissing = 2101,
  kRecordShort = 2102,
  kWrongSize = 2103,
  kBadNumber = 2104,
};

}  // namespace

RecordFile::RecordFile(platform::DataIo& io, const std::string& name, int record_length, bool network_mode)
    : file_(io, name, platform::OpenMode::kReadWrite), length_(record_length), network_(network_mode) {}

int RecordFile::Count() { return static_cast<int>(file_.Length() / length_); }

// The file's length is asked only when a read comes up short, to tell a
// record that is not there from one cut short: a pass that reads record by
// record makes one call per record.
std::string RecordFile::Read(int n) {
  if (n < 1) MissingRecord(n);
  std::string record = platform::ReadUpTo(file_.io(), file_.handle(), static_cast<size_t>(length_), Offset(n));
  if (record.size() != static_cast<size_t>(length_)) {
    if (n > Count()) MissingRecord(n);
    throw platform::Failure(platform::error::kShortFile, kRecordShort,
                            name() + ": record " + std::to_string(n) + " ends early");
  }
  return record;
}

void RecordFile::MissingRecord(int n) const {
  throw platform::Failure(platform::error::kShortFile, kRecordMissing, name() + ": no record " + std::to_string(n));
}

std::string RecordFile::ReadRun(int first, int count) {
  std::string run;
  ReadRunInto(first, count, run);
  return run;
}

// As with Read, the length is asked only when the read comes up short: a
// pass makes one call a piece.
void RecordFile::ReadRunInto(int first, int count, std::string& run) {
  if (first < 1 || count < 0) RunMissing(first, count);
  size_t size = static_cast<size_t>(count) * static_cast<size_t>(length_);
  platform::ReadUpToInto(file_.io(), file_.handle(), size, Offset(first), run);
  if (run.size() != size) RunShort(first, count);
}

void RecordFile::ReadRunTo(int first, int count, char* out) {
  if (first < 1 || count < 0) RunMissing(first, count);
  const size_t size = static_cast<size_t>(count) * static_cast<size_t>(length_);
  if (platform::ReadUpTo(file_.io(), file_.handle(), out, size, Offset(first)) != size) RunShort(first, count);
}

void RecordFile::RunMissing(int first, int count) const {
  throw platform::Failure(platform::error::kShortFile, kRecordMissing,
                          name() + ": no records " + std::to_string(first) + " to " + std::to_string(first + count - 1));
}

void RecordFile::RunShort(int first, int count) {
  if (first - 1 + count > Count()) RunMissing(first, count);
  throw platform::Failure(platform::error::kShortFile, kRecordShort,
                          name() + ": records from " + std::to_string(first) + " end early");
}

void RecordFile::CheckSize(std::string_view record) const {
  if (record.size() != static_cast<size_t>(length_))
    throw platform::Failure(platform::error::kBadValue, kWrongSize,
                            name() + ": a record of " + std::to_string(record.size()) + " bytes");
}

void RecordFile::Write(int n, std::string_view record) {
  CheckSize(record);
  if (n < 1 || n > Count() + 1)
    throw platform::Failure(platform::error::kBadValue, kBadNumber,
                            name() + ": record number " + std::to_string(n));
  if (!network_) {
    platform::WriteAll(file_.io(), file_.handle(), record, Offset(n));
    return;
  }
  platform::RangeLock lock(file_.io(), file_.handle(), Offset(n), length_);
  platform::WriteAll(file_.io(), file_.handle(), record, Offset(n));
}

int RecordFile::Append(std::string_view record) {
  CheckSize(record);
  platform::DataIo& io = file_.io();
  // The lock runs from the last whole record to any length, so it still
  // covers the end after another node's append has moved it on. The end can
  // also move back, when another node's failed append was cut back between
  // our look and our lock; then we look again. And a file renamed away
  // meanwhile (the daily run takes the contracts aside that way) is no
  // place for a new record: the name is opened again.
  std::optional<platform::RangeLock> lock;
  off_t old_length;
  off_t at;
  for (;;) {
    off_t locked_from = Offset(Count() + 1);
    lock.emplace(io, file_.handle(), locked_from, 0);
    if (!io.StillNamed(file_.handle())) {
      lock.reset();
      file_.Reopen(platform::OpenMode::kReadWrite);
      continue;
    }
    old_length = file_.Length();
    at = old_length / length_ * length_;
    if (at >= locked_from) break;
    lock.reset();
  }
  try {
    platform::WriteAll(io, file_.handle(), record, at);
  } catch (const platform::Failure&) {
    try {
      io.Truncate(file_.handle(), old_length);
    } catch (const platform::Failure&) {
      // The write's failure is the one the trap reports.
    }
    throw;
  }
  return static_cast<int>(at / length_) + 1;
}

void RecordFile::Update(int n, const std::function<void(std::string&)>& change) {
  if (n < 1) MissingRecord(n);
  // Locked in every mode: the daily run is another program even on a board
  // of one node.
  platform::RangeLock lock(file_.io(), file_.handle(), Offset(n), length_);
  std::string record = Read(n);
  change(record);
  CheckSize(record);
  platform::WriteAll(file_.io(), file_.handle(), record, Offset(n));
}

void RecordFile::UpdateRun(int first, int count, const std::function<void(std::string& run)>& change) {
  if (first < 1 || count < 1) MissingRecord(first);
  platform::RangeLock lock(file_.io(), file_.handle(), Offset(first), static_cast<off_t>(count) * length_);
  ReadRunInto(first, count, run_);
  size_t size = run_.size();
  change(run_);
  if (run_.size() != size)
    throw platform::Failure(platform::error::kBadValue, kWrongSize,
                            name() + ": a run of " + std::to_string(run_.size()) + " bytes");
  platform::WriteAll(file_.io(), file_.handle(), run_, Offset(first));
}

void RecordFile::WithRecordsLocked(int first, int count, const std::function<void()>& work) {
  if (first < 1 || count < 1) MissingRecord(first);
  platform::RangeLock lock(file_.io(), file_.handle(), Offset(first), static_cast<off_t>(count) * length_);
  work();
}

void RecordFile::WriteRun(int first, std::string_view records) {
  if (first < 1 || records.size() % static_cast<size_t>(length_) != 0)
    throw platform::Failure(platform::error::kBadValue, kWrongSize,
                            name() + ": a run of " + std::to_string(records.size()) + " bytes");
  platform::WriteAll(file_.io(), file_.handle(), records, Offset(first));
}

}  // namespace records
