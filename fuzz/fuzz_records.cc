// The record decoders of SKULUSER (70 bytes), HOUSES (782) and JUMPLIST (5):
// any bytes decode, and what decodes encodes again to a record of its size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/failure.h"
#include "records/contract_record.h"
#include "records/house_record.h"
#include "records/player_merge.h"
#include "records/player_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (size >= records::kPlayerRecordLength) {
    std::string_view raw = bytes.substr(0, records::kPlayerRecordLength);
    records::PlayerRecord p = records::DecodePlayer(raw);
    records::LoadPlayerFields(raw, "12-24-1990");
    try {
      if (records::EncodePlayer(p).size() != records::kPlayerRecordLength) __builtin_trap();
    } catch (const platform::Failure&) {
      // A value the field cannot hold is refused, never stored.
    }
    if (size >= 3 * records::kPlayerRecordLength) {
      std::string merged = records::MergePlayerBytes(raw, bytes.substr(70, 70), bytes.substr(140, 70));
      if (merged.size() != records::kPlayerRecordLength) __builtin_trap();
    }
  }
  if (size >= records::kHouseRecordLength) {
    records::HouseRecord h = records::DecodeHouse(bytes.substr(0, records::kHouseRecordLength));
    try {
      if (records::EncodeHouse(h).size() != records::kHouseRecordLength) __builtin_trap();
    } catch (const platform::Failure&) {
    }
  }
  if (size >= records::kContractRecordLength) {
    records::Contract c = records::DecodeContract(bytes.substr(0, records::kContractRecordLength));
    if (records::EncodeContract(c).size() != records::kContractRecordLength) __builtin_trap();
  }
  return 0;
}
