/*
 * Packs a contract into its five JUMPLIST bytes and back with the field codec's word helpers, so a
 * record number above 32767 makes encoding throw.
 */
#include "records/contract_record.h"

#include "records/field_codec.h"

namespace records {

std::string EncodeContract(const Contract& contract) {
  std::string record(kContractRecordLength, ' ');
  PutWord(record, 0, contract.victim);
  PutWord(record, 2, contract.hirer);
  record[4] = contract.mercenary;
  return record;
}

Contract DecodeContract(std::string_view bytes) {
  return Contract{static_cast<int>(GetWord(bytes, 0)), static_cast<int>(GetWord(bytes, 2)), bytes[4]};
}

}  // namespace records
