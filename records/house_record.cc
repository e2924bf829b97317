#include "records/house_record.h"

#include "platform/failure.h"
#include "platform/printable.h"
#include "records/field_codec.h"

namespace records {
namespace {

enum TrapSite {
  kWrongLength = 2301,
};

std::size_t GraffitiOffset(std::size_t line) { return house_field::kGraffiti + line * kGraffitiWidth; }

}  // namespace

std::string EncodeHouse(const HouseRecord& house) {
  std::string raw(kHouseRecordLength, ' ');
  PutText(raw, house_field::kName, kHouseNameWidth, house.Name);
  PutWord(raw, house_field::kOwner, house.Owner);
  for (std::size_t i = 0; i < kGraffitiLines; ++i)
    PutText(raw, GraffitiOffset(i), kGraffitiWidth, house.Graffiti[i]);
  return raw;
}

HouseRecord DecodeHouse(std::string_view raw) {
  if (raw.size() != static_cast<std::size_t>(kHouseRecordLength))
    throw platform::Failure(platform::error::kShortFile, kWrongLength,
                            "a house record of " + std::to_string(raw.size()) + " bytes");
  HouseRecord house;
  // Shown to every caller: a damaged record carries no control bytes there.
  house.Name = platform::WithoutControlBytes(GetText(raw, house_field::kName, kHouseNameWidth));
  house.Owner = GetWord(raw, house_field::kOwner);
  for (std::size_t i = 0; i < kGraffitiLines; ++i)
    house.Graffiti[i] = platform::WithoutControlBytes(GetText(raw, GraffitiOffset(i), kGraffitiWidth));
  return house;
}

HouseRecord FreeLot() {
  HouseRecord lot;
  lot.Name = kEmptyLotName;
  lot.Graffiti.fill(std::string(kGraffitiWidth, ' '));
  return lot;
}

bool IsFreeLot(const HouseRecord& house) {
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
