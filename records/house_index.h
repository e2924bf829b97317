#pragma once

#include <vector>

#include "records/record_file.h"

namespace records {

// Where each owner's first house stands, from one pass over HOUSES, for a
// run that frees the houses of many players (the daily run's repossessions).
class HouseIndex {
 public:
  // Reads the owner of every house once.
  explicit HouseIndex(RecordFile& houses);

  // FreeHouse for `player_no`, without a search of the file: the house the
  // index names is freed when it is still his under its lock. Where it is
  // not, or the index knows no house of his (a door may have changed the
  // houses since the index was read), the file is searched as FreeHouse does.
  int FreeHouse(RecordFile& houses, int player_no);

 private:
  static constexpr int kSearch = -1;  // the index no longer knows: search
  std::vector<int> first_;           // by owner number; 0 = none seen
};

}  // namespace records
