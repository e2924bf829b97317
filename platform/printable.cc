#include "platform/printable.h"

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

constexpr uint64_t kEveryByte = 0x0101010101010101;

// Whether any of the eight bytes is below 32 or is 127: the two classic
// tests for a byte below a bound and for a zero byte, exact for "any".
bool HoldsControlByte(uint64_t word) {
  uint64_t below_blank = (word - kEveryByte * 32) & ~word;
  uint64_t del = word ^ (kEveryByte * 127);
  uint64_t is_del = (del - kEveryByte) & ~del;
  return ((below_blank | is_del) & (kEveryByte * 0x80)) != 0;
}

void BlankBytes(unsigned char* bytes, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (bytes[i] < 32 || bytes[i] == 127) bytes[i] = ' ';
  }
}

}  // namespace

std::string WithoutControlBytes(std::string_view text) {
  std::string clean(text);
  BlankControlBytes(clean);
  return clean;
}

void BlankControlBytes(std::string& text) { BlankControlBytes(std::span<char>(text)); }

void BlankControlBytes(std::span<char> text) {
  // Eight bytes at a time: a long log goes through here, and nearly all of
  // its words hold no control byte at all.
  auto* bytes = reinterpret_cast<unsigned char*>(text.data());
  size_t n = text.size(), i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    if (HoldsControlByte(word)) BlankBytes(bytes + i, 8);
  }
  BlankBytes(bytes + i, n - i);
}

}  // namespace platform
