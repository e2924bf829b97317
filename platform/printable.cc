#include "platform/printable.h"

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

// Sixteen bytes at once, in the compiler's vector types (GCC and Clang),
// which every x86-64 and ARM64 machine has registers for.
typedef unsigned char Bytes16 __attribute__((vector_size(16)));

void BlankSixteen(unsigned char* at) {
  Bytes16 bytes;
  std::memcpy(&bytes, at, 16);
  Bytes16 control = reinterpret_cast<Bytes16>((bytes < 32) | (bytes == 127));
  bytes = (bytes & ~control) | (control & ' ');
  std::memcpy(at, &bytes, 16);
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
  // A long log goes through here line by line: sixteen bytes at a time, the
  // last sixteen of a line overlapping those before (blanking twice is
  // blanking once).
  auto* bytes = reinterpret_cast<unsigned char*>(text.data());
  size_t n = text.size();
  if (n < 16) {
    BlankBytes(bytes, n);
    return;
  }
  for (size_t i = 0; i + 16 <= n; i += 16) BlankSixteen(bytes + i);
  if (n % 16 != 0) BlankSixteen(bytes + n - 16);
}

}  // namespace platform
