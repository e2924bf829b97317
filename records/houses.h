#pragma once

#include <string_view>

#include "records/record_file.h"

namespace records {

// Stores player `player_no`'s house under `name` (after a purchase): his
// own record when he has one (the graffiti stays), else the first free lot
// (graffiti wiped), else a new record at the end. Returns the record used.
int RegisterHouse(RecordFile& houses, std::string_view name, int player_no);

// Turns the first house owned by `player_no` into a free lot; returns its
// record number, or 0 when he owns none (nothing changes).
int FreeHouse(RecordFile& houses, int player_no);

}  // namespace records
