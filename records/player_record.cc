#include "records/player_record.h"

#include "platform/failure.h"
#include "platform/printable.h"
#include "records/field_codec.h"
#include "records/number_text.h"
#include "records/player_fields.h"
#include "records/player_merge.h"
#include "records/record_pass.h"
#include "platform/display_name.h"

namespace records {
namespace {

namespace f = player_field;

enum TrapSite {
  kWrongLength = 2211,
};

// Lowers every capped field of `player` to its top.
void Cap(PlayerRecord& player) {
  for (const PlayerFieldRow& row : PlayerFieldRows())
    if (row.capped && player.*row.number > row.valid.high) player.*row.number = row.valid.high;
}

std::string NamedRecord(PlayerRecord& player, std::string_view first, std::string_view last,
                        std::string_view date) {
  Cap(player);
  PlayerRecord named = player;
  named.FirstName = first;
  named.LastName = last;
  named.LastDateOn = date;
  return EncodePlayer(named);
}

}  // namespace

void EncodePlayerField(std::string& raw, const PlayerFieldRow& row, const PlayerRecord& p) {
  if (IsText(row.codec)) {
    PutText(raw, row.offset, row.width, p.*row.text);
  } else if (row.codec == Codec::kMoney) {
    // Kept in single precision throughout: every stored bit pattern
    // comes back as it was.
    PutMoney(raw, row.offset, p.*row.money);
  } else {
    double value = p.*row.number;
    PutNumberField(raw, row.codec, row.offset, row.capped && value > row.valid.high ? row.valid.high : value);
  }
}

std::string EncodePlayer(const PlayerRecord& p) {
  std::string raw(kPlayerRecordLength, ' ');
  for (const PlayerFieldRow& row : PlayerFieldRows()) EncodePlayerField(raw, row, p);
  return raw;
}

namespace {

void CheckLength(std::string_view raw) {
  if (raw.size() != static_cast<std::size_t>(kPlayerRecordLength))
    throw platform::Failure(platform::error::kShortFile, kWrongLength,
                            "a player record of " + std::to_string(raw.size()) + " bytes");
}

std::string ShownName(std::string_view raw, std::size_t offset) {
  return GetTextField(raw, Codec::kName, offset, kNameWidth);
}

}  // namespace

double StoredGoodsSum(std::string_view raw) { return StoredGoodsWhole(raw); }

PlayerRecord DecodePlayer(std::string_view raw) {
  CheckLength(raw);
  PlayerRecord p;
  for (const PlayerFieldRow& row : PlayerFieldRows()) {
    if (IsText(row.codec)) {
      p.*row.text = GetTextField(raw, row.codec, row.offset, row.width);
    } else if (row.codec == Codec::kMoney) {
      p.*row.money = GetMoney(raw, row.offset);
    } else {
      p.*row.number = GetNumberField(raw, row.codec, row.offset);
    }
  }
  return p;
}

ListedPlayer DecodeListed(std::string_view raw) {
  CheckLength(raw);
  return {ShownName(raw, f::kFirstName), ShownName(raw, f::kLastName), StoredGoodsSum(raw)};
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
  return platform::DisplayName(SpaceFree(player.FirstName), SpaceFree(player.LastName));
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
                       std::string_view today, const std::function<void(int steps)>& progress) {
  FoundPlayer result;
  result.PlayerCount = file.Count();
  // Compared as a record would hold them, so a last name longer than the
  // field still finds its own record.
  std::string first = SpaceFree(caller_first.substr(0, kNameWidth));
  std::string last = SpaceFree(caller_last.substr(0, kNameWidth));
  // Read in large pieces and tested on the raw bytes: only the records
  // that matter are decoded.
  int since_step = 0;
  ForEachRecordRun(file, result.PlayerCount, [&](int first_n, std::string_view run) {
    int steps = 0;
    for (size_t at = 0; at < run.size(); at += kPlayerRecordLength) {
      std::string_view raw = run.substr(at, kPlayerRecordLength);
      std::string_view stored_first = raw.substr(f::kFirstName, kNameWidth);
      std::string_view stored_last = raw.substr(f::kLastName, kNameWidth);
      if (StoredGoodsWhole(raw) >= 20) {
        result.CrimeLordName = platform::DisplayName(SpaceFree(stored_first), SpaceFree(stored_last));
      }
      if (SameSpaceFree(stored_first, first) && SameSpaceFree(stored_last, last)) {
        result.found = true;
        result.PlayerNo = first_n + static_cast<int>(at / kPlayerRecordLength);
        result.player = LoadPlayerFields(raw, today);
        result.stored = DecodePlayer(raw);
      }
      if (++since_step == 5) {
        ++steps;
        since_step = 0;
      }
    }
    if (steps > 0 && progress) progress(steps);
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
