/*
 * Checks the exact bytes of an encoded contract, then decodes the same bytes, so both directions
 * are held to one layout.
 */
#include "records/contract_record.h"

#include <gtest/gtest.h>

#include <string>

namespace records {
namespace {

TEST(ContractRecordTest, VictimHirerLittleEndianThenTheDigit) {
  // 300 is 0x012c, so it is stored as 2c 01. The explicit length 5 keeps the zero bytes, at which
  // a plain literal would be cut.
  struct Case {
    Contract contract;
    std::string bytes;
  } cases[] = {
      {{3, 1, '2'}, std::string("\x03\x00\x01\x00" "2", 5)},
      {{300, 1000, '5'}, std::string("\x2c\x01\xe8\x03" "5", 5)},
      {{1, 1, '1'}, std::string("\x01\x00\x01\x00" "1", 5)},
      {{32767, 256, '3'}, std::string("\xff\x7f\x00\x01" "3", 5)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeContract(c.contract), c.bytes) << c.contract.victim;
    Contract back = DecodeContract(c.bytes);
    EXPECT_EQ(back.victim, c.contract.victim);
    EXPECT_EQ(back.hirer, c.contract.hirer);
    EXPECT_EQ(back.mercenary, c.contract.mercenary);
  }
}

}  // namespace
}  // namespace records
