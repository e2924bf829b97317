#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/data_io.h"
#include "records/record_file.h"

namespace records {

inline constexpr char kPlayerFileName[] = "SKULUSER";
inline constexpr int kPlayerRecordLength = 70;
inline constexpr double kDailyTurns = 35;
inline constexpr double kAmmunitionCap = 32000;
inline constexpr std::size_t kNameWidth = 15;

// One player as held in memory. Money is single precision so that sums
// come out as they always have; the other numbers are whole in practice.
// The names are the stored ones, padding included; a save writes the
// caller's names in their place. Every member has an initializer, so a
// record can be written field by field with designated initializers.
struct PlayerRecord {
  std::string FirstName{}, LastName{};
  float Cash = 0;
  double StopCard = 0;
  double Trait = 0;
  float MaxLoan = 0;
  double HouseType = 0, CarType = 0, BusinessType = 0, FurnitureType = 0;
  float LoanOwed = 0;
  double LoanDaysLeft = 0;
  std::string LastDateOn{};
  double TimesCaught = 0;
  std::string HasAlarm = "N";
  double Location = 1;
  double Bullets = 0, Grenades = 0;
  std::string SpareFlag = "Y";
  double TurnsLeft = 0;
};

// The 70 bytes of `player`, field by field as records/player_fields.h
// lays them out, names from its FirstName and LastName, with Bullets and
// Grenades above 32000 written as 32000 (the record itself is left alone).
// A value a field cannot hold is a failure.
std::string EncodePlayer(const PlayerRecord& player);
// The record as stored: no daily reset. `raw` must be 70 bytes.
PlayerRecord DecodePlayer(std::string_view raw);
// What the user list shows of a stored record, read without the rest: the
// names as DecodePlayer gives them and the sum of the four goods.
struct ListedPlayer {
  std::string FirstName, LastName;
  double GoodsSum = 0;
};
ListedPlayer DecodeListed(std::string_view raw);
// The sum of the four goods of a stored 70-byte record, as GoodsSum gives
// it of the decoded one.
double StoredGoodsSum(std::string_view raw);
// DecodePlayer, then the daily reset: when `today` (mm-dd-yyyy) differs
// from the stored LastDateOn, TurnsLeft is 35. LastDateOn stays as stored.
PlayerRecord LoadPlayerFields(std::string_view raw, std::string_view today);

// The player file, created empty when missing.
RecordFile OpenPlayerFile(platform::DataIo& io, bool network_mode);

// A name with every space removed.
std::string SpaceFree(std::string_view name);
// The stored names, each space-free, with one blank between them: how the
// lists and the news name a player.
std::string SpaceFreeName(const PlayerRecord& player);
// HouseType + CarType + BusinessType + FurnitureType.
double GoodsSum(const PlayerRecord& player);

struct FoundPlayer {
  bool found = false;
  int PlayerNo = 0;           // the last matching record; 0 when not found
  int PlayerCount = 0;        // records counted at the start
  std::string CrimeLordName;  // last record whose goods add up to 20 or more
  PlayerRecord player;        // loaded with LoadPlayerFields when found
  PlayerRecord stored;        // the same record as stored, without the daily reset
};

// The arrival search over every record. A record matches when its
// space-free names equal the caller's names, each cut to the 15 characters
// a record holds and then freed of spaces (case counts). `progress` is
// told of one step for every 5 records read, after each piece of the file
// is searched (before the next is read).
FoundPlayer FindPlayer(RecordFile& file, std::string_view caller_first, std::string_view caller_last,
                       std::string_view today, const std::function<void(int steps)>& progress);

// Lowers Bullets and Grenades in `player` to 32000, then merges it into
// record `player_no` (WritePlayerMerged, records/player_merge.h) against
// `base`, the record as this program last read or wrote it, with the
// caller's names and the LastDateOn `player` holds. Returns the record as
// stored now.
PlayerRecord SavePlayerKeepDate(RecordFile& file, int player_no, const PlayerRecord& base, PlayerRecord& player,
                                std::string_view caller_first, std::string_view caller_last);
// The same, but the record gets `today` as its date.
PlayerRecord SavePlayer(RecordFile& file, int player_no, const PlayerRecord& base, PlayerRecord& player,
                        std::string_view caller_first, std::string_view caller_last, std::string_view today);
// A new player: as SavePlayerKeepDate, appended at the true end of the
// file; returns the record number it got, which becomes PlayerNo.
int AppendPlayer(RecordFile& file, PlayerRecord& player, std::string_view caller_first,
                 std::string_view caller_last);

}  // namespace records
