/*
 * Builds, in one pass, a table from owner number to that owner's lowest-numbered house, then frees
 * houses through it. An entry is used at most once: it is marked for search before the house is
 * touched, so a later call for the same player scans the file.
 */
#include "records/house_index.h"

#include "records/field_codec.h"
#include "records/house_record.h"
#include "records/houses.h"
#include "records/record_pass.h"

namespace records {

HouseIndex::HouseIndex(RecordFile& houses) {
  ForEachRecord(houses, houses.Count(), [this](int n, std::string_view raw) {
    auto owner = static_cast<int>(GetWord(raw, house_field::kOwner));
    if (owner <= 0) return true;
    if (static_cast<size_t>(owner) >= first_.size()) first_.resize(static_cast<size_t>(owner) + 1, 0);
    if (first_[static_cast<size_t>(owner)] == 0) first_[static_cast<size_t>(owner)] = n;
    return true;
  });
}

int HouseIndex::FreeHouse(RecordFile& houses, int player_no) {
  int known = player_no > 0 && static_cast<size_t>(player_no) < first_.size()
                  ? first_[static_cast<size_t>(player_no)]
                  : 0;
  if (player_no > 0 && static_cast<size_t>(player_no) >= first_.size())
    first_.resize(static_cast<size_t>(player_no) + 1, 0);
  // His next house, if he has another, is not known once this one is gone.
  if (player_no > 0) first_[static_cast<size_t>(player_no)] = kSearch;
  if (known > 0 && DestroyHouse(houses, known, player_no)) return known;
  // Qualified, because the member of the same name hides the free function.
  return records::FreeHouse(houses, player_no);
}

}  // namespace records
