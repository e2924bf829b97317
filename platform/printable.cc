#include "platform/printable.h"

namespace platform {

std::string WithoutControlBytes(std::string_view text) {
  std::string clean(text);
  BlankControlBytes(clean);
  return clean;
}

void BlankControlBytes(std::string& text) {
  // Over the bytes, branch-free, so that a long log goes through it fast.
  auto* bytes = reinterpret_cast<unsigned char*>(text.data());
  for (size_t i = 0, n = text.size(); i < n; ++i) {
    unsigned char byte = bytes[i];
    bytes[i] = byte < 32 || byte == 127 ? static_cast<unsigned char>(' ') : byte;
  }
}

}  // namespace platform
