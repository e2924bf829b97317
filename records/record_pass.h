#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "records/record_file.h"

namespace records {

// Bytes read at a time by a pass over a record file.
inline constexpr int kPassPieceBytes = 65536;
// Records of `file` in one such piece (at least one).
int RecordsPerPiece(const RecordFile& file);

// Calls `visit` with each piece of the records from 1 to `count` (at most
// Count()) as stored, about 64 KB at a time, until `visit` returns false:
// the number of the piece's first record and its records, whole, one after
// another; no read comes between two of its records. A pass only reads: a
// change goes through RecordFile::Update, one locked record at a time.
void ForEachRecordRun(RecordFile& file, int count, const std::function<bool(int first, std::string_view records)>& visit);

// The same a record at a time: `visit(n, raw)` with every record, until it
// returns false. A template, as a pass calls it for every record.
template <class Visit>
void ForEachRecord(RecordFile& file, int count, Visit&& visit) {
  const auto length = static_cast<size_t>(file.record_length());
  ForEachRecordRun(file, count, [&](int first, std::string_view records) {
    for (size_t k = 0; k * length < records.size(); ++k) {
      if (!visit(first + static_cast<int>(k), records.substr(k * length, length))) return false;
    }
    return true;
  });
}

// Makes `to` a copy of `from`, a record of a pass: for the records copied
// in every turn of one, where `to` nearly always has the length already,
// and assign's care for overlapping bytes costs more than the copy.
inline void CopyRecord(std::string& to, std::string_view from) {
  to.resize(from.size());
  if (!from.empty()) std::memcpy(to.data(), from.data(), from.size());
}

// The records from 1 to `count` (at most Count()) as stored, for a pass
// driven by something else in number order: read a 64 KB piece at a time
// as they are asked for, only the pieces asked for.
class RecordCursor {
 public:
  RecordCursor(RecordFile& file, int count);
  // Record n, 1 to `count`, no lower than the one asked for before; valid
  // until the next call.
  std::string_view At(int n) {
    if (first_ == 0 || n < first_ || n - first_ >= held_) {
      ReadFrom(n);
      // The one past the last: nothing there.
      if (held_ == 0) return {};
    }
    return {piece_.get() + static_cast<size_t>(n - first_) * length_, length_};
  }

 private:
  void ReadFrom(int n);

  RecordFile& file_;
  const int count_, per_piece_;
  const size_t length_;
  int first_ = 0, held_ = 0;
  std::unique_ptr<char[]> piece_;
};

}  // namespace records
