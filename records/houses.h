#pragma once

#include <array>
#include <string>
#include <string_view>

#include "records/house_record.h"
#include "records/record_file.h"

namespace records {

// Stores player `player_no`'s house under `name` (after a purchase): his
// own record when he has one (the graffiti stays), else the first free lot
// (graffiti wiped), else a new record at the end. Returns the record used.
int RegisterHouse(RecordFile& houses, std::string_view name, int player_no);

// Turns the first house owned by `player_no` into a free lot; returns its
// record number, or 0 when he owns none (nothing changes).
int FreeHouse(RecordFile& houses, int player_no);

// Turns house record n into a free lot (a destroyed house), but only when
// its owner, as the record stands under the lock, is still `owner`: another
// node may have freed or resold it since the caller looked. Says whether it
// did.
bool DestroyHouse(RecordFile& houses, int n, int owner);

// Writes `text` (cut to 75 characters) as the newest graffiti line of house
// record n, the oldest line falling off. The record is taken as it stands
// under the lock and its stored bytes are moved as they are, so the name,
// the owner and the other lines (another node's newest among them) stay
// whole.
void WriteGraffiti(RecordFile& houses, int n, std::string_view text);

// One house as the suburbs show it.
struct HouseView {
  std::string Name;        // cut at its first pair of spaces
  std::string StoredName;  // the 30 characters as stored
  int Owner = 0;     // the owner's player record number as stored
  bool Owned = false;
  std::string OwnerName = "Nobody";  // else first and last name, each cut at its first space
  // Read from the owner's record only when the house is owned.
  double HouseType = 0, FurnitureType = 0;
  float Cash = 0;
  bool HasAlarm = false;
  std::array<std::string, kGraffitiLines> Graffiti;  // each cut at its first three spaces
};

// House record n with its owner's details from the player file. A house
// counts as owned when it has an owner, whatever its name (a buyer may call
// his house "Empty Lot"). An owner number with no player record (a damaged
// file) reads as no owner.
HouseView ReadHouse(RecordFile& houses, RecordFile& players, int n);

}  // namespace records
