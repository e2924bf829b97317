#pragma once

#include <string>
#include <string_view>

namespace records {

// JUMPLIST: the contracts hired at the guild during the day, one per
// 5 bytes, no header, in the order hired; the daily run carries them out.
inline constexpr char kContractsFileName[] = "JUMPLIST";
inline constexpr int kContractRecordLength = 5;

struct Contract {
  int victim = 0;  // record number in the player file
  int hirer = 0;   // record number in the player file
  char mercenary = '0';  // "1" to "5"
};

// The 5 bytes of `contract`: victim and hirer as 16-bit little-endian
// numbers, then the mercenary's digit.
std::string EncodeContract(const Contract& contract);
// Decodes one record; `bytes` holds at least kContractRecordLength bytes.
Contract DecodeContract(std::string_view bytes);

}  // namespace records
