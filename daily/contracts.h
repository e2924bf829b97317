#pragma once

#include <string_view>

#include "platform/random.h"

namespace daily {

// JUMPLIST: one contract per 5 bytes, no header, in the order hired.
constexpr int kContractLength = 5;
constexpr char kContractsName[] = "JUMPLIST";

struct Contract {
  int victim = 0;  // record number in the player file
  int hirer = 0;   // record number in the player file
  char mercenary = '0';
};

// Decodes one record; `bytes` holds at least kContractLength bytes.
Contract DecodeContract(std::string_view bytes);

// 1 to 5 for the digits "1" to "5"; 0 for anything else.
int MercenaryNumber(char digit);

// What mercenary 1 to 5 steals, with one draw from `random`: the draw when it
// is above the mercenary's floor, else his fixed amount.
int StolenAmount(int mercenary, platform::Random& random);

}  // namespace daily
