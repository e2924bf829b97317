/*
 * Reads records in number order, one large piece per read, into a buffer reused until the pass
 * ends. ForEachRecordRun pushes each piece to its callback, while RecordCursor calls ReadFrom only
 * when asked for a record outside the piece it holds.
 */
#include "records/record_pass.h"

#include <algorithm>

namespace records {

int RecordsPerPiece(const RecordFile& file) { return std::max(1, kPassPieceBytes / file.record_length()); }

void ForEachRecordRun(RecordFile& file, int count, const std::function<bool(int first, std::string_view records)>& visit) {
  const auto length = static_cast<size_t>(file.record_length());
  const int per_piece = RecordsPerPiece(file);
  // Read into again and again, never zero-filled.
  std::unique_ptr<char[]> piece;
  for (int start = 1; start <= count; start += per_piece) {
    // The last piece may be smaller: with 100-byte records a piece holds 655, so a count of 1000
    // reads 1 to 655, then 656 to 1000.
    int in_piece = std::min(per_piece, count - start + 1);
    if (!piece) piece.reset(new char[static_cast<size_t>(std::min(per_piece, count)) * length]);
    file.ReadRunTo(start, in_piece, piece.get());
    if (!visit(start, std::string_view(piece.get(), static_cast<size_t>(in_piece) * length))) return;
  }
}

RecordCursor::RecordCursor(RecordFile& file, int count)
    : file_(file), count_(count), per_piece_(RecordsPerPiece(file)), length_(static_cast<size_t>(file.record_length())) {}

void RecordCursor::ReadFrom(int n) {
  if (!piece_) piece_.reset(new char[static_cast<size_t>(per_piece_) * length_]);
  first_ = n;
  held_ = std::min(per_piece_, count_ - n + 1);
  file_.ReadRunTo(n, held_, piece_.get());
}

}  // namespace records
