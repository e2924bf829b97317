#include "records/player_record.h"

#include "platform/failure.h"
#include "platform/printable.h"
#include "records/field_codec.h"
#include "records/number_text.h"
#include "records/player_merge.h"
#include "records/record_pass.h"

namespace records {
namespace {

namespace f = player_field;

enum TrapSite {
  kWrongLength = 2211,
};

// One character, as a string field holds it; an empty text is a space.
void PutChar(std::string& raw, std::size_t offset, std::string_view text) { PutText(raw, offset, 1, text); }

std::string NamedRecord(PlayerRecord& player, std::string_view first, std::string_view last,
                        std::string_view date) {
  if (player.Bullets > kAmmunitionCap) player.Bullets = kAmmunitionCap;
  if (player.Grenades > kAmmunitionCap) player.Grenades = kAmmunitionCap;
  PlayerRecord named = player;
  named.FirstName = first;
  named.LastName = last;
  named.LastDateOn = date;
  return EncodePlayer(named);
}

}  // namespace

std::string EncodePlayer(const PlayerRecord& p) {
  std::string raw(kPlayerRecordLength, ' ');
  PutText(raw, f::kFirstName, kNameWidth, p.FirstName);
  PutText(raw, f::kLastName, kNameWidth, p.LastName);
  PutMoney(raw, f::kCash, p.Cash);
  PutDigit(raw, f::kStopCard, p.StopCard);
  PutDigit(raw, f::kTrait, p.Trait);
  PutMoney(raw, f::kMaxLoan, p.MaxLoan);
  PutDigit(raw, f::kHouseType, p.HouseType);
  PutDigit(raw, f::kCarType, p.CarType);
  PutDigit(raw, f::kBusinessType, p.BusinessType);
  PutDigit(raw, f::kFurnitureType, p.FurnitureType);
  PutMoney(raw, f::kLoanOwed, p.LoanOwed);
  PutDigit(raw, f::kLoanDaysLeft, p.LoanDaysLeft);
  PutText(raw, f::kLastDateOn, 10, p.LastDateOn);
  PutWord(raw, f::kTimesCaught, p.TimesCaught);
  PutChar(raw, f::kHasAlarm, p.HasAlarm);
  PutWord(raw, f::kLocation, p.Location);
  PutWord(raw, f::kBullets, p.Bullets > kAmmunitionCap ? kAmmunitionCap : p.Bullets);
  PutWord(raw, f::kGrenades, p.Grenades > kAmmunitionCap ? kAmmunitionCap : p.Grenades);
  PutChar(raw, f::kSpareFlag, p.SpareFlag);
  PutByte(raw, f::kTurnsLeft, p.TurnsLeft);
  return raw;
}

namespace {

void CheckLength(std::string_view raw) {
  if (raw.size() != static_cast<std::size_t>(kPlayerRecordLength))
    throw platform::Failure(platform::error::kShortFile, kWrongLength,
                            "a player record of " + std::to_string(raw.size()) + " bytes");
}

// Shown to every caller: a damaged record carries no control bytes there.
std::string ShownName(std::string_view raw, std::size_t offset) {
  return platform::WithoutControlBytes(raw.substr(offset, kNameWidth));
}

double RawGoodsSum(std::string_view raw) {
  return GetDigit(raw, f::kHouseType) + GetDigit(raw, f::kCarType) + GetDigit(raw, f::kBusinessType) +
         GetDigit(raw, f::kFurnitureType);
}

}  // namespace

PlayerRecord DecodePlayer(std::string_view raw) {
  CheckLength(raw);
  PlayerRecord p;
  p.FirstName = ShownName(raw, f::kFirstName);
  p.LastName = ShownName(raw, f::kLastName);
  p.Cash = GetMoney(raw, f::kCash);
  p.StopCard = GetDigit(raw, f::kStopCard);
  p.Trait = GetDigit(raw, f::kTrait);
  p.MaxLoan = GetMoney(raw, f::kMaxLoan);
  p.HouseType = GetDigit(raw, f::kHouseType);
  p.CarType = GetDigit(raw, f::kCarType);
  p.BusinessType = GetDigit(raw, f::kBusinessType);
  p.FurnitureType = GetDigit(raw, f::kFurnitureType);
  p.LoanOwed = GetMoney(raw, f::kLoanOwed);
  p.LoanDaysLeft = GetDigit(raw, f::kLoanDaysLeft);
  p.LastDateOn = GetText(raw, f::kLastDateOn, 10);
  p.TimesCaught = GetWord(raw, f::kTimesCaught);
  p.HasAlarm = GetText(raw, f::kHasAlarm, 1);
  p.Location = GetWord(raw, f::kLocation);
  p.Bullets = GetWord(raw, f::kBullets);
  p.Grenades = GetWord(raw, f::kGrenades);
  p.SpareFlag = GetText(raw, f::kSpareFlag, 1);
  p.TurnsLeft = GetByte(raw, f::kTurnsLeft);
  return p;
}

ListedPlayer DecodeListed(std::string_view raw) {
  CheckLength(raw);
  return {ShownName(raw, f::kFirstName), ShownName(raw, f::kLastName), RawGoodsSum(raw)};
}

PlayerRecord LoadPlayerFields(std::string_view raw, std::string_view today) {
  PlayerRecord p = DecodePlayer(raw);
  if (p.LastDateOn != today) p.TurnsLeft = kDailyTurns;
  return p;
}

RecordFile OpenPlayerFile(platform::DataIo& io, bool network_mode) {
  return RecordFile(io, kPlayerFileName, kPlayerRecordLength, network_mode);
}

std::string SpaceFree(std::string_view name) { return NoSpaces(name); }

std::string SpaceFreeName(const PlayerRecord& player) {
  return SpaceFree(player.FirstName) + " " + SpaceFree(player.LastName);
}

double GoodsSum(const PlayerRecord& p) { return p.HouseType + p.CarType + p.BusinessType + p.FurnitureType; }

namespace {

// Whether the stored name field, spaces left out, is exactly `name` (which
// holds none), compared on the record's own bytes.
bool SameSpaceFree(std::string_view field, std::string_view name) {
  std::size_t matched = 0;
  for (char ch : field) {
    if (ch == ' ') continue;
    if (matched == name.size() || name[matched] != ch) return false;
    ++matched;
  }
  return matched == name.size();
}

}  // namespace

FoundPlayer FindPlayer(RecordFile& file, std::string_view caller_first, std::string_view caller_last,
                       std::string_view today, const std::function<void()>& progress) {
  FoundPlayer result;
  result.PlayerCount = file.Count();
  // Compared as a record would hold them, so a last name longer than the
  // field still finds its own record.
  std::string first = SpaceFree(caller_first.substr(0, kNameWidth));
  std::string last = SpaceFree(caller_last.substr(0, kNameWidth));
  // Read in large pieces and tested on the raw bytes: only the records
  // that matter are decoded.
  int since_dot = 0;
  ForEachRecord(file, result.PlayerCount, [&](int n, std::string_view raw) {
    std::string_view stored_first = raw.substr(f::kFirstName, kNameWidth);
    std::string_view stored_last = raw.substr(f::kLastName, kNameWidth);
    if (RawGoodsSum(raw) >= 20) result.CrimeLordName = SpaceFree(stored_first) + " " + SpaceFree(stored_last);
    if (SameSpaceFree(stored_first, first) && SameSpaceFree(stored_last, last)) {
      result.found = true;
      result.PlayerNo = n;
      result.player = LoadPlayerFields(raw, today);
      result.stored = DecodePlayer(raw);
    }
    if (++since_dot == 5) {
      if (progress) progress();
      since_dot = 0;
    }
    return true;
  });
  return result;
}

PlayerRecord SavePlayerKeepDate(RecordFile& file, int player_no, const PlayerRecord& base, PlayerRecord& player,
                                std::string_view caller_first, std::string_view caller_last) {
  std::string mine = NamedRecord(player, caller_first, caller_last, player.LastDateOn);
  return WritePlayerMerged(file, player_no, base, DecodePlayer(mine));
}

PlayerRecord SavePlayer(RecordFile& file, int player_no, const PlayerRecord& base, PlayerRecord& player,
                        std::string_view caller_first, std::string_view caller_last, std::string_view today) {
  std::string mine = NamedRecord(player, caller_first, caller_last, today);
  return WritePlayerMerged(file, player_no, base, DecodePlayer(mine));
}

int AppendPlayer(RecordFile& file, PlayerRecord& player, std::string_view caller_first,
                 std::string_view caller_last) {
  return file.Append(NamedRecord(player, caller_first, caller_last, player.LastDateOn));
}

}  // namespace records
