#include "platform/printable.h"

#include <cstdint>
#include <cstring>

#include "platform/byte_masks.h"

namespace platform {
namespace {

bool IsControl(unsigned char c) { return c < 32 || c == 127; }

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
    for (size_t i = 0; i < n; ++i) to[i] = IsControl(from[i]) ? ' ' : from[i];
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

void BlankControlBytesInLines(std::span<char> lines) {
  // A log is clean nearly always: sixteen bytes are only looked at, and
  // written only where something is blanked.
  char* at = lines.data();
  size_t n = lines.size(), i = 0;
  for (; i + 17 <= n; i += 16) {
    Bytes16 bytes = Load16(at + i), next = Load16(at + i + 1);
    Picked16 kept = (bytes == '\n') | ((bytes == '\r') & (next == '\n'));
    Picked16 blank = ((bytes < 32) | (bytes == 127)) & ~kept;
    if (Mask16(blank) == 0) continue;
    Bytes16 mask = reinterpret_cast<Bytes16>(blank);
    Store16(at + i, (bytes & ~mask) | (mask & ' '));
  }
  for (; i < n; ++i) {
    auto c = static_cast<unsigned char>(at[i]);
    bool kept = c == '\n' || (c == '\r' && (i + 1 == n || at[i + 1] == '\n'));
    if (IsControl(c) && !kept) at[i] = ' ';
  }
}

}  // namespace platform
