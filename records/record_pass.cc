#include "records/record_pass.h"

#include <algorithm>
#include <string>

namespace records {

void ForEachRecordRun(RecordFile& file, int count, const std::function<bool(int first, std::string_view records)>& visit) {
  const int length = file.record_length();
  const int per_piece = std::max(1, kPassPieceBytes / length);
  std::string piece;
  for (int start = 1; start <= count; start += per_piece) {
    int in_piece = std::min(per_piece, count - start + 1);
    file.ReadRunInto(start, in_piece, piece);
    if (!visit(start, std::string_view(piece.data(), static_cast<size_t>(in_piece) * static_cast<size_t>(length))))
      return;
  }
}

void ForEachRecord(RecordFile& file, int count, const std::function<bool(int n, std::string_view raw)>& visit) {
  const auto length = static_cast<size_t>(file.record_length());
  ForEachRecordRun(file, count, [&](int first, std::string_view records) {
    for (size_t k = 0; k * length < records.size(); ++k) {
      if (!visit(first + static_cast<int>(k), records.substr(k * length, length))) return false;
    }
    return true;
  });
}

std::string_view RecordCursor::At(int n) {
  const int length = file_.record_length();
  if (first_ == 0 || n < first_ || n - first_ >= held_) {
    first_ = n;
    held_ = std::min(std::max(1, kPassPieceBytes / length), count_ - n + 1);
    file_.ReadRunInto(n, held_, piece_);
  }
  return std::string_view(piece_).substr(static_cast<size_t>(n - first_) * static_cast<size_t>(length),
                                         static_cast<size_t>(length));
}

}  // namespace records
