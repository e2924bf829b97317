// The sysop's keyboard: every scan takes at least one byte and no more
// than it was given, complete or not.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/terminal_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  bool complete = false;
  while (!bytes.empty()) {
    platform::KeyScan scan = platform::ScanKey(bytes, complete);
    if (scan.incomplete && !complete) {
      complete = true;  // no more bytes come: scan again as the door does
      continue;
    }
    if (scan.used == 0 || scan.used > bytes.size()) __builtin_trap();
    bytes.remove_prefix(scan.used);
    complete = false;
  }
  return 0;
}
