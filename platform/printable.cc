#include "platform/printable.h"

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

// Sixteen bytes at once, in the compiler's vector types (GCC and Clang),
// which every x86-64 and ARM64 machine has registers for.
typedef unsigned char Bytes16 __attribute__((vector_size(16)));

void BlankSixteen(unsigned char* to, const unsigned char* from) {
  Bytes16 bytes;
  std::memcpy(&bytes, from, 16);
  Bytes16 control = reinterpret_cast<Bytes16>((bytes < 32) | (bytes == 127));
  bytes = (bytes & ~control) | (control & ' ');
  std::memcpy(to, &bytes, 16);
}

// Sixteen bytes at a time, the last sixteen overlapping those before
// (blanking twice is blanking once); a text under sixteen bytes one by one.
void Blank(unsigned char* to, const unsigned char* from, size_t n) {
  if (n < 16) {
    for (size_t i = 0; i < n; ++i) to[i] = from[i] < 32 || from[i] == 127 ? ' ' : from[i];
    return;
  }
  for (size_t i = 0; i + 16 <= n; i += 16) BlankSixteen(to + i, from + i);
  if (n % 16 != 0) BlankSixteen(to + n - 16, from + n - 16);
}

}  // namespace

std::string WithoutControlBytes(std::string_view text) {
  std::string clean(text);
  BlankControlBytes(clean);
  return clean;
}

void BlankControlBytes(std::string& text) { BlankControlBytes(std::span<char>(text)); }

void BlankControlBytes(std::span<char> text) {
  // A long log goes through here line by line.
  auto* bytes = reinterpret_cast<unsigned char*>(text.data());
  Blank(bytes, bytes, text.size());
}

void CopyBlankingControlBytes(char* to, std::string_view text) {
  Blank(reinterpret_cast<unsigned char*>(to), reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

}  // namespace platform
