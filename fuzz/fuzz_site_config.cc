// SKULKTON.CFG as the sysop may have written it.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/site_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ostringstream warnings;
  platform::ParseSiteConfig(std::string(reinterpret_cast<const char*>(data), size), warnings);
  return 0;
}
