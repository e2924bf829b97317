#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "records/record_file.h"

namespace records {

// Bytes read at a time by a pass over a record file.
inline constexpr int kPassPieceBytes = 65536;

// Calls `visit` with every record from 1 to `count` (at most Count()) as
// stored, reading the file in pieces of about 64 KB, until `visit` returns
// false. A pass only reads: a change goes through RecordFile::Update, one
// locked record at a time.
void ForEachRecord(RecordFile& file, int count, const std::function<bool(int n, std::string_view raw)>& visit);
// The same a piece at a time: `visit` is given the number of the first
// record of the piece and its records, whole, one after another; no read
// comes between two of its records.
void ForEachRecordRun(RecordFile& file, int count, const std::function<bool(int first, std::string_view records)>& visit);

// The records from 1 to `count` (at most Count()) as stored, for a pass
// driven by something else in number order: read a 64 KB piece at a time
// as they are asked for, only the pieces asked for.
class RecordCursor {
 public:
  RecordCursor(RecordFile& file, int count) : file_(file), count_(count) {}
  // Record n, 1 to `count`, no lower than the one asked for before; valid
  // until the next call.
  std::string_view At(int n);

 private:
  RecordFile& file_;
  const int count_;
  int first_ = 0, held_ = 0;
  std::string piece_;
};

}  // namespace records
