#pragma once

#include <string_view>

#include "platform/random.h"
#include "records/contract_record.h"

namespace daily {

// JUMPLIST's layout is shared with the guild, which writes it.
constexpr int kContractLength = records::kContractRecordLength;
constexpr const char* kContractsName = records::kContractsFileName;
using records::Contract;
using records::DecodeContract;

// 1 to 5 for the digits "1" to "5"; 0 for anything else.
int MercenaryNumber(char digit);

// What mercenary 1 to 5 steals, with one draw from `random`: the draw when it
// is above the mercenary's floor, else his fixed amount.
int StolenAmount(int mercenary, platform::Random& random);

}  // namespace daily
