/*
 * Turns a house into its 782 stored bytes and back by walking one table of field rows, so both
 * directions share the same offsets, widths and codecs. Graffiti lines lie one after another:
 * index 2 starts at 32 + 2 * 75 = 182.
 */
#include "records/house_record.h"

#include "platform/failure.h"
#include "records/field_codec.h"

namespace records {
namespace {

enum TrapSite {
  kWrongLength = 2301,
};

}  // namespace

std::string EncodeHouse(const HouseRecord& house) {
  std::string raw(kHouseRecordLength, ' ');
  for (const HouseFieldRow& row : house_table::kRows) {
    for (std::size_t i = 0; i < row.count; ++i) {
      std::size_t at = row.offset + i * row.width;
      if (row.lines) {
        PutText(raw, at, row.width, (house.*row.lines)[i]);
      } else if (row.text) {
        PutText(raw, at, row.width, house.*row.text);
      } else {
        PutNumberField(raw, row.codec, at, house.*row.number);
      }
    }
  }
  return raw;
}

HouseRecord DecodeHouse(std::string_view raw) {
  // Checked before any field is read, since the codecs reach into the bytes by offset.
  if (raw.size() != static_cast<std::size_t>(kHouseRecordLength))
    throw platform::Failure(platform::error::kShortFile, kWrongLength,
                            "a house record of " + std::to_string(raw.size()) + " bytes");
  HouseRecord house;
  for (const HouseFieldRow& row : house_table::kRows) {
    for (std::size_t i = 0; i < row.count; ++i) {
      std::size_t at = row.offset + i * row.width;
      if (row.lines) {
        (house.*row.lines)[i] = GetTextField(raw, row.codec, at, row.width);
      } else if (row.text) {
        house.*row.text = GetTextField(raw, row.codec, at, row.width);
      } else {
        house.*row.number = GetNumberField(raw, row.codec, at);
      }
    }
  }
  return house;
}

HouseRecord FreeLot() {
  HouseRecord lot;
  lot.Name = kEmptyLotName;
  lot.Graffiti.fill(std::string(kGraffitiWidth, ' '));
  return lot;
}

bool IsFreeLot(const HouseRecord& house) {
  // Only the beginning is compared, because a decoded name carries its padding up to 30
  // characters.
  return house.Name.starts_with(kEmptyLotName) && house.Owner == 0;
}

void AddGraffiti(HouseRecord& house, std::string_view text) {
  for (std::size_t i = kGraffitiLines - 1; i > 0; --i) house.Graffiti[i] = house.Graffiti[i - 1];
  house.Graffiti[0] = std::string(text.substr(0, kGraffitiWidth));
}

RecordFile OpenHousesFile(platform::DataIo& io, bool network_mode) {
  return RecordFile(io, kHousesFileName, kHouseRecordLength, network_mode);
}

}  // namespace records
