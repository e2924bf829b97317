#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Where 64 bytes of text have their line ends (LF), CRs and control bytes
// (0 to 31 and 127, the LFs and CRs among them): bit i for byte i.
struct LineMarks {
  uint64_t ends = 0, returns = 0, controls = 0;
};

// Marks `size` bytes from `from`, 64 at a time, into `marks`, one for each
// 64 bytes and one for what is left over: the widest vectors the machine
// has.
void MarkLines(const char* from, size_t size, LineMarks* marks);
// The same in sixteen-byte vectors, which every machine this builds for
// has.
void MarkLinesSixteen(const char* from, size_t size, LineMarks* marks);

// The LFs among `size` bytes from `from`.
size_t CountLineEnds(const char* from, size_t size);

}  // namespace platform
