// The park's files: a person of SKULKMON (111 bytes), an item of SKULITEM (34).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scenes/park_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (size >= scenes::kParkPersonLength) scenes::DecodeParkPerson(bytes.substr(0, scenes::kParkPersonLength));
  if (size >= scenes::kParkItemLength) scenes::DecodeParkItem(bytes.substr(0, scenes::kParkItemLength));
  return 0;
}
