// SKULKTON.CFG as the sysop may have written it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/site_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> warnings;
  platform::ParseSiteConfig(std::string(reinterpret_cast<const char*>(data), size), warnings);
  return 0;
}
