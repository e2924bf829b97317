#include "platform/find_text.h"

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

// The compiler's vector types (GCC and Clang), as in printable.cc.
typedef unsigned char Bytes16 __attribute__((vector_size(16)));

Bytes16 Load(const char* at) {
  Bytes16 bytes;
  std::memcpy(&bytes, at, 16);
  return bytes;
}

bool Any(Bytes16 lanes) {
  uint64_t halves[2];
  std::memcpy(halves, &lanes, 16);
  return (halves[0] | halves[1]) != 0;
}

}  // namespace

std::size_t FindText(std::string_view text, std::string_view needle, std::size_t from) {
  const std::size_t m = needle.size();
  if (m < 2 || from > text.size()) return text.find(needle, from);
  // A place is a candidate where both the needle's first and its last byte
  // stand; only candidates are compared whole.
  const Bytes16 first = Bytes16{} + static_cast<unsigned char>(needle.front());
  const Bytes16 last = Bytes16{} + static_cast<unsigned char>(needle.back());
  std::size_t at = from;
  for (; at + m - 1 + 16 <= text.size(); at += 16) {
    Bytes16 candidates =
        reinterpret_cast<Bytes16>((Load(text.data() + at) == first) & (Load(text.data() + at + m - 1) == last));
    if (!Any(candidates)) continue;
    for (std::size_t k = 0; k < 16; ++k) {
      if (candidates[k] != 0 && std::memcmp(text.data() + at + k + 1, needle.data() + 1, m - 2) == 0) return at + k;
    }
  }
  return text.find(needle, at);
}

}  // namespace platform
