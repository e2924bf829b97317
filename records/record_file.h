#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/data_io.h"

namespace records {

// A file of fixed-length records numbered from 1, with no header: the
// player file, the houses file, the contracts file. Opening creates a
// missing file empty. An Update holds a lock of exactly its record in every
// mode; a Write does so in network mode; reads are never locked.
class RecordFile {
 public:
  RecordFile(platform::DataIo& io, const std::string& name, int record_length, bool network_mode);

  const std::string& name() const { return file_.handle().name; }
  int record_length() const { return length_; }

  // The file length divided by the record length; a partial record at the
  // end does not count.
  int Count();
  // Record n (1 to Count()); a number outside that range is a failure.
  std::string Read(int n);
  // Records `first` to `first + count - 1` as stored, in one read, for a
  // pass over many records; they must all be there. Reading only: every
  // change still goes through Update, record by record.
  std::string ReadRun(int first, int count);
  // The same into `run`, keeping its room for the next piece of a pass.
  void ReadRunInto(int first, int count, std::string& run);
  // The same into `out`, room for `count` records, which is never
  // zero-filled first: for a pass's piece, read again and again.
  void ReadRunTo(int first, int count, char* out);
  // Rewrites record n (1 to Count() + 1, the last one extending the file)
  // with `record`, which must be exactly one record long. New records go
  // through Append, which finds the true end.
  void Write(int n, std::string_view record);
  // Adds `record` after the last whole record at the true end of the file,
  // as it stands at the moment of writing, and returns its number. Holds a
  // lock from that end onwards in every mode, so two appends never share a
  // record. When the write fails the file is cut back to its old length.
  int Append(std::string_view record);
  // Re-reads record n, lets `change` alter it in place and writes it back,
  // with the record locked from the read to the write, so two programs
  // changing different fields of one record keep both changes. The one way
  // a player record is rewritten (records/player_merge.h).
  void Update(int n, const std::function<void(std::string& record)>& change);
  // The same for records `first` to `first + count - 1`, which must all be
  // there: locked together, read in one read, changed in place by `change`
  // (given the run, record `first` at its start) and written back in one
  // write. For a pass that rewrites many records; every record of the run is
  // locked from the read to the write, so a door's merged save of any of them
  // waits and then merges with what the run wrote.
  void UpdateRun(int first, int count, const std::function<void(std::string& run)>& change);
  // Runs `work` with records `first` to `first + count - 1` locked, for a
  // pass that must hold them across more than one read and write (and what
  // it notes elsewhere in between); inside it, WriteRun writes.
  void WithRecordsLocked(int first, int count, const std::function<void()>& work);
  // Writes whole records from `first` on, unlocked: for use inside
  // WithRecordsLocked, or by a program that owns the file alone.
  void WriteRun(int first, std::string_view records);
  // Flushes what was written to disk.
  void Sync() { file_.io().Sync(file_.handle()); }
  // Closes now, reporting a failure to close; otherwise the destructor closes.
  void Close() { file_.Close(); }

 private:
  off_t Offset(int n) const { return static_cast<off_t>(n - 1) * length_; }
  [[noreturn]] void MissingRecord(int n) const;
  [[noreturn]] void RunMissing(int first, int count) const;
  // A run read short: missing when the file ends before it, else cut short.
  [[noreturn]] void RunShort(int first, int count);
  void CheckSize(std::string_view record) const;

  platform::DataFile file_;
  int length_;
  bool network_;
  // Kept from run to run: a fresh one is zero-filled before every read.
  std::string run_;
};

}  // namespace records
