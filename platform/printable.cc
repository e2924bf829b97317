#include "platform/printable.h"

namespace platform {

std::string WithoutControlBytes(std::string_view text) {
  std::string clean(text);
  for (char& c : clean) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) c = ' ';
  }
  return clean;
}

}  // namespace platform
