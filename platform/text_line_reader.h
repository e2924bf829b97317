#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/data_io.h"

namespace platform {

// Reads an open text file line by line, 64 KB at a time, so that a file of
// any length costs the same memory. Lines end at LF; the CR of a CR LF is
// dropped; a last line without a line end still counts. A file that is not
// open (a missing one) has no lines.
class TextLineReader {
 public:
  TextLineReader(DataIo& io, const DataHandle& file) : io_(io), file_(file) {}

  // The next line into `line`; false at the end of the file.
  bool Next(std::string& line);
  // The same in the reader's own buffer, which the caller may change; it
  // holds the line until the next call.
  bool Next(std::span<char>& line);
  // Every whole line already read ahead at once (at least one, reading on
  // for it), each with its line end; the file's last line may have none.
  // The same lines Next would give, in the same buffer.
  bool NextLines(std::span<char>& lines);
  // The last `count` bytes of what NextLines gave last, which must be
  // whole lines, are given again from the next call on: lines read past
  // the one looked for.
  void GiveBack(size_t count) { next_ = searched_ = next_ - count; }

  static constexpr size_t kPiece = 65536;
  // A line or lines given may be read this far past their end (the bytes
  // there are no part of the text): a copy in pieces of a size known at
  // compile time may run over.
  static constexpr size_t kReadPast = 128;

 private:
  bool Fill();

  DataIo& io_;
  const DataHandle& file_;
  // The bytes read and not yet taken are [next_, held_); up to searched_
  // they hold no line end.
  std::unique_ptr<char[]> buffer_;
  size_t size_ = 0, next_ = 0, held_ = 0, searched_ = 0;
  off_t offset_ = 0;
  bool ended_ = false;
};

}  // namespace platform
