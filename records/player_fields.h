#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "records/field_codec.h"
#include "records/name_tables.h"
#include "records/player_record.h"

namespace records {

// How a field resolves when the writer and the stored record both changed
// it (the table in player_merge.h): the writer's value, the money rule, or
// the debt-and-days pair.
enum class Merge { kMine, kMoney, kLoan };

// What the game ever gives a field, for the sysop's tool: a text of `low`
// to `high` characters, a date mm-dd-yyyy, Y or N, a whole number from
// `low` to `high`, or nothing checked.
struct Valid {
  enum Kind { kText, kDate, kYesNo, kWhole, kUnchecked } kind = kUnchecked;
  double low = 0, high = 0;
};

// One field of the player record: where it is stored and how, how a merge
// resolves it, what the game gives it, and the member that holds it in
// memory (the one of the three that matches its codec).
struct PlayerFieldRow {
  std::string_view name;
  std::size_t offset = 0, width = 0;
  Codec codec = Codec::kText;
  Merge merge = Merge::kMine;
  Valid valid;
  // Written no higher than `valid.high`; the value in memory is lowered too
  // when the record is saved.
  bool capped = false;
  std::string PlayerRecord::*text = nullptr;
  float PlayerRecord::*money = nullptr;
  double PlayerRecord::*number = nullptr;
};

namespace player_table {

using R = PlayerRecord;
using V = Valid;
constexpr double kMoneyLimit = 1e9;
constexpr double kTopGoods = kGoodsLevels - 1;

// The record in its stored order.
inline constexpr PlayerFieldRow kRows[] = {
    {"FirstName", 0, kNameWidth, Codec::kName, Merge::kMine, {V::kText, 1, kNameWidth}, false, &R::FirstName},
    {"LastName", 15, kNameWidth, Codec::kName, Merge::kMine, {V::kText, 0, kNameWidth}, false, &R::LastName},
    {"Cash", 30, 4, Codec::kMoney, Merge::kMoney, {V::kWhole, -kMoneyLimit, kMoneyLimit}, false, {}, &R::Cash},
    {"StopCard", 34, 1, Codec::kDigit, Merge::kMine, {V::kWhole, 1, 9}, false, {}, {}, &R::StopCard},
    {"Trait", 35, 1, Codec::kDigit, Merge::kMine, {V::kWhole, 1, kTraitCount}, false, {}, {}, &R::Trait},
    {"MaxLoan", 36, 4, Codec::kMoney, Merge::kMine, {V::kWhole, 500, 1000}, false, {}, &R::MaxLoan},
    {"HouseType", 40, 1, Codec::kDigit, Merge::kMine, {V::kWhole, 0, kTopGoods}, false, {}, {}, &R::HouseType},
    {"CarType", 41, 1, Codec::kDigit, Merge::kMine, {V::kWhole, 0, kTopGoods}, false, {}, {}, &R::CarType},
    {"BusinessType", 42, 1, Codec::kDigit, Merge::kMine, {V::kWhole, 0, kTopGoods}, false, {}, {}, &R::BusinessType},
    {"FurnitureType", 43, 1, Codec::kDigit, Merge::kMine, {V::kWhole, 0, kTopGoods}, false, {}, {},
     &R::FurnitureType},
    {"LoanOwed", 44, 4, Codec::kMoney, Merge::kLoan, {V::kWhole, 0, kMoneyLimit}, false, {}, &R::LoanOwed},
    {"LoanDaysLeft", 48, 1, Codec::kDigit, Merge::kLoan, {V::kWhole, 0, 9}, false, {}, {}, &R::LoanDaysLeft},
    {"LastDateOn", 49, 10, Codec::kText, Merge::kMine, {V::kDate}, false, &R::LastDateOn},
    {"TimesCaught", 59, 2, Codec::kWord, Merge::kMine, {V::kWhole, 0, 32767}, false, {}, {}, &R::TimesCaught},
    {"HasAlarm", 61, 1, Codec::kText, Merge::kMine, {V::kYesNo}, false, &R::HasAlarm},
    {"Location", 62, 2, Codec::kWord, Merge::kMine, {V::kWhole, 1, kPlaceCount}, false, {}, {}, &R::Location},
    {"Bullets", 64, 2, Codec::kWord, Merge::kMine, {V::kWhole, 0, kAmmunitionCap}, true, {}, {}, &R::Bullets},
    {"Grenades", 66, 2, Codec::kWord, Merge::kMine, {V::kWhole, 0, kAmmunitionCap}, true, {}, {}, &R::Grenades},
    {"SpareFlag", 68, 1, Codec::kText, Merge::kMine, {V::kUnchecked}, false, &R::SpareFlag},
    {"TurnsLeft", 69, 1, Codec::kByte, Merge::kMine, {V::kWhole, 0, kDailyTurns}, false, {}, {}, &R::TurnsLeft},
};

// The row of that name; a name no row has does not compile where a
// constant is asked for.
consteval const PlayerFieldRow& Row(std::string_view name) {
  for (const PlayerFieldRow& row : kRows)
    if (row.name == name) return row;
  throw "no such player field";
}

// Each field starts where the one before it ends, the last ends at the
// record's end, numbers have their codec's width and one member of the
// matching kind.
consteval bool Tiled() {
  std::size_t at = 0;
  for (const PlayerFieldRow& row : kRows) {
    if (row.offset != at) return false;
    if (!IsText(row.codec) && row.width != CodecWidth(row.codec)) return false;
    bool member_fits = IsText(row.codec) ? row.text != nullptr
                       : row.codec == Codec::kMoney ? row.money != nullptr
                                                    : row.number != nullptr;
    if (!member_fits) return false;
    at += row.width;
  }
  return at == static_cast<std::size_t>(kPlayerRecordLength);
}
static_assert(Tiled());

}  // namespace player_table

// Every field of the player record, in its stored order.
inline std::span<const PlayerFieldRow> PlayerFieldRows() { return player_table::kRows; }

// The bytes EncodePlayer writes for the field `row` of `player`, put in
// their place in `raw`; the rest of `raw` is left alone.
void EncodePlayerField(std::string& raw, const PlayerFieldRow& row, const PlayerRecord& player);

// Byte offsets of the player record's fields, for rewriting one field of
// another player's record in place (RecordFile::Update with field_codec).
namespace player_field {
inline constexpr std::size_t kFirstName = player_table::Row("FirstName").offset;
inline constexpr std::size_t kLastName = player_table::Row("LastName").offset;
inline constexpr std::size_t kCash = player_table::Row("Cash").offset;
inline constexpr std::size_t kStopCard = player_table::Row("StopCard").offset;
inline constexpr std::size_t kTrait = player_table::Row("Trait").offset;
inline constexpr std::size_t kMaxLoan = player_table::Row("MaxLoan").offset;
inline constexpr std::size_t kHouseType = player_table::Row("HouseType").offset;
inline constexpr std::size_t kCarType = player_table::Row("CarType").offset;
inline constexpr std::size_t kBusinessType = player_table::Row("BusinessType").offset;
inline constexpr std::size_t kFurnitureType = player_table::Row("FurnitureType").offset;
inline constexpr std::size_t kLoanOwed = player_table::Row("LoanOwed").offset;
inline constexpr std::size_t kLoanDaysLeft = player_table::Row("LoanDaysLeft").offset;
inline constexpr std::size_t kLastDateOn = player_table::Row("LastDateOn").offset;
inline constexpr std::size_t kTimesCaught = player_table::Row("TimesCaught").offset;
inline constexpr std::size_t kHasAlarm = player_table::Row("HasAlarm").offset;
inline constexpr std::size_t kLocation = player_table::Row("Location").offset;
inline constexpr std::size_t kBullets = player_table::Row("Bullets").offset;
inline constexpr std::size_t kGrenades = player_table::Row("Grenades").offset;
inline constexpr std::size_t kSpareFlag = player_table::Row("SpareFlag").offset;
inline constexpr std::size_t kTurnsLeft = player_table::Row("TurnsLeft").offset;
}  // namespace player_field

// The sum of a stored record's four goods digits, 0 to 36 (a byte that is
// no digit counts 0): what StoredGoodsSum gives, in whole numbers, inline
// for the passes that read it of every record.
inline int StoredGoodsWhole(std::string_view raw) {
  namespace f = player_field;
  auto digit = [&](std::size_t offset) {
    unsigned value = static_cast<unsigned char>(raw[offset]) - unsigned{'0'};
    return value <= 9 ? static_cast<int>(value) : 0;
  };
  return digit(f::kHouseType) + digit(f::kCarType) + digit(f::kBusinessType) + digit(f::kFurnitureType);
}

// What the game gives a field, by its name.
consteval Valid ValidRange(std::string_view name) { return player_table::Row(name).valid; }

}  // namespace records
