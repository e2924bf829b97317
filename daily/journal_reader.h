#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data_io.h"

namespace daily {

// Reads a stretch of the journal from the front, 64 KB at a time: its
// lines, and the raw bytes of the frames between them. What it hands out
// stays valid until the next call.
class JournalReader {
 public:
  JournalReader(platform::DataIo& io, const platform::DataHandle& handle, long long from, long long to)
      : io_(io), handle_(handle), offset_(from), to_(to) {}

  // Where the next line or bytes start in the journal.
  long long at() const { return offset_ + static_cast<long long>(next_); }
  // The next line, without its end; nullopt when no whole line is left.
  std::optional<std::string_view> Line();
  // The next `size` bytes; nullopt when fewer are left.
  std::optional<std::string_view> Bytes(size_t size);
  // Passes over the next `size` bytes, reading none it does not hold;
  // false when fewer are left.
  bool Skip(long long size);

 private:
  // Makes the buffer hold at least `size` bytes from `next_` on.
  bool Hold(size_t size);

  platform::DataIo& io_;
  const platform::DataHandle& handle_;
  long long offset_, to_;  // where `buffer_` starts; the stretch's end
  // Bytes from `offset_` up to `held_`, in `room_`; never zero-filled.
  std::unique_ptr<char[]> buffer_;
  size_t room_ = 0, held_ = 0, next_ = 0;
};

}  // namespace daily
