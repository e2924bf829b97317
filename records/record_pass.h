#pragma once

#include <functional>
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

}  // namespace records
