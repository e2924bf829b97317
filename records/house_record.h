#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/data_io.h"
#include "records/record_file.h"

namespace records {

inline constexpr char kHousesFileName[] = "HOUSES";
inline constexpr int kHouseRecordLength = 782;
inline constexpr std::size_t kHouseNameWidth = 30;
inline constexpr std::size_t kGraffitiWidth = 75;
inline constexpr std::size_t kGraffitiLines = 10;
inline constexpr char kEmptyLotName[] = "Empty Lot";

// Byte offsets within a house record.
namespace house_field {
inline constexpr std::size_t kName = 0;       // text, 30
inline constexpr std::size_t kOwner = 30;     // word: the owner's player record, 0 = none
inline constexpr std::size_t kGraffiti = 32;  // ten texts of 75, the newest first
}  // namespace house_field

// One house. Texts are as stored, padding included.
struct HouseRecord {
  std::string Name;
  double Owner = 0;
  std::array<std::string, kGraffitiLines> Graffiti;  // [0] is the newest
};

// The 782 bytes of `house`; texts padded or cut to their fields.
std::string EncodeHouse(const HouseRecord& house);
// `raw` must be 782 bytes.
HouseRecord DecodeHouse(std::string_view raw);

// "Empty Lot", no owner, ten blank lines.
HouseRecord FreeLot();
// A free lot as a record holds one: the name begins with "Empty Lot" and
// there is no owner.
bool IsFreeLot(const HouseRecord& house);

// Writes `text`, cut to 75 characters, as the newest line; the oldest one
// is pushed out.
void AddGraffiti(HouseRecord& house, std::string_view text);

// The houses file, created empty when missing.
RecordFile OpenHousesFile(platform::DataIo& io, bool network_mode);

}  // namespace records
