#pragma once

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

  static constexpr size_t kPiece = 65536;

 private:
  bool Fill();

  DataIo& io_;
  const DataHandle& file_;
  std::string piece_;
  size_t next_ = 0;
  off_t offset_ = 0;
  bool ended_ = false;
};

}  // namespace platform
