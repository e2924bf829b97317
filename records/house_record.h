#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/data_io.h"
#include "records/field_codec.h"
#include "records/record_file.h"

namespace records {

inline constexpr char kHousesFileName[] = "HOUSES";
inline constexpr int kHouseRecordLength = 782;
inline constexpr std::size_t kHouseNameWidth = 30;
inline constexpr std::size_t kGraffitiWidth = 75;
inline constexpr std::size_t kGraffitiLines = 10;
inline constexpr char kEmptyLotName[] = "Empty Lot";

// One house. Texts are as stored, padding included.
struct HouseRecord {
  std::string Name;
  double Owner = 0;
  std::array<std::string, kGraffitiLines> Graffiti;  // [0] is the newest
};

// One field of the house record: where it is stored and how, and the
// member that holds it (a text, a number, or `count` lines of `width`
// each, one after another).
struct HouseFieldRow {
  std::string_view name;
  std::size_t offset = 0, width = 0, count = 1;
  Codec codec = Codec::kText;
  std::string HouseRecord::*text = nullptr;
  double HouseRecord::*number = nullptr;
  std::array<std::string, kGraffitiLines> HouseRecord::*lines = nullptr;
};

namespace house_table {

using H = HouseRecord;

// The record in its stored order. The owner is the owner's player record
// number, 0 for none; the graffiti is the newest line first.
inline constexpr HouseFieldRow kRows[] = {
    {"Name", 0, kHouseNameWidth, 1, Codec::kName, &H::Name},
    {"Owner", 30, 2, 1, Codec::kWord, {}, &H::Owner},
    {"Graffiti", 32, kGraffitiWidth, kGraffitiLines, Codec::kName, {}, {}, &H::Graffiti},
};

consteval const HouseFieldRow& Row(std::string_view name) {
  for (const HouseFieldRow& row : kRows)
    if (row.name == name) return row;
  throw "no such house field";
}

consteval bool Tiled() {
  std::size_t at = 0;
  for (const HouseFieldRow& row : kRows) {
    if (row.offset != at || (row.count > 1) != (row.lines != nullptr)) return false;
    if (IsText(row.codec) ? row.text == nullptr && row.lines == nullptr
                          : row.number == nullptr || row.width != CodecWidth(row.codec))
      return false;
    at += row.width * row.count;
  }
  return at == static_cast<std::size_t>(kHouseRecordLength);
}
static_assert(Tiled());

}  // namespace house_table

// Byte offsets within a house record.
namespace house_field {
inline constexpr std::size_t kName = house_table::Row("Name").offset;
inline constexpr std::size_t kOwner = house_table::Row("Owner").offset;
inline constexpr std::size_t kGraffiti = house_table::Row("Graffiti").offset;
}  // namespace house_field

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
