/*
 * Turns player records into their fixed-length stored form and back, and finds, saves and appends
 * them in the player file. Encoding and decoding both walk the table from PlayerFieldRows(), so a
 * field's place and codec are kept in one spot. A search reads the file in runs and decodes just
 * the records that match the caller. Both saves cap the record, put the caller's names and a date
 * into a copy, pass it through its stored form and hand it to WritePlayerMerged with the base; an
 * append skips the merge.
 */
#include "records/player_record.h"

#include <cstring>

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
  // `capped` is tested first, so `number` is followed for capped rows alone. There is no lower
  // bound: 40000 bullets become 32000, while -2 grenades stay -2.
  for (const PlayerFieldRow& row : PlayerFieldRows())
    if (row.capped && player.*row.number > row.valid.high) player.*row.number = row.valid.high;
}

// Caps the caller's own record, but sets the names and the date in a copy, so those fields of
// `player` keep what they held.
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
    // The cap is applied to the value on its way out, since `p` is const here. Without it 40000
    // would not fit a signed 16-bit field and the encoding would fail.
    PutNumberField(raw, row.codec, row.offset, row.capped && value > row.valid.high ? row.valid.high : value);
  }
}

std::string EncodePlayer(const PlayerRecord& p) {
  // The string has its full length from the start, so each row can write at its own offset
  // whatever the order of the table.
  std::string raw(kPlayerRecordLength, ' ');
  for (const PlayerFieldRow& row : PlayerFieldRows()) EncodePlayerField(raw, row, p);
  return raw;
}

namespace {

// The decoders run this before they read at fixed offsets, which a shorter record would not reach.
void CheckLength(std::string_view raw) {
  if (raw.size() != static_cast<std::size_t>(kPlayerRecordLength))
    throw platform::Failure(platform::error::kShortFile, kWrongLength,
                            "a player record of " + std::to_string(raw.size()) + " bytes");
}

std::string ShownName(std::string_view raw, std::size_t offset) {
  return GetTextField(raw, Codec::kName, offset, kNameWidth);
}

}  // namespace

// Makes no length check of its own; DecodeListed calls it after CheckLength.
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
  // The dates are compared as text and for difference only, so an earlier `today` resets the turns
  // as well.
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
bool SameSpaceFree(const char* field, std::string_view name) {
  // Most records are told apart by their first byte.
  if (!name.empty() && field[0] != ' ' && field[0] != name[0]) return false;
  // Counts the characters of `name` met so far. "Jo hn" against "John" skips the blank and ends at
  // 4, a match; "Jo" ends at 2 and is none. The size is tested before name[matched] is read, so a
  // longer field cannot run past the name.
  std::size_t matched = 0;
  for (const char* at = field; at != field + kNameWidth; ++at) {
    if (*at == ' ') continue;
    if (matched == name.size() || name[matched] != *at) return false;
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
  // The cut has to come before the spaces go. "Maria Magdalena X" is stored as its first 15
  // characters, "Maria Magdalena"; freeing it of spaces first would keep the X, and the record
  // would not match.
  std::string last = SpaceFree(caller_last.substr(0, kNameWidth));
  // Read in large pieces and tested on the raw bytes: only the records
  // that matter are decoded, and the crime lord's name is made once, of
  // the last record that names him.
  int since_step = 0;
  bool crime_lord = false;
  // One memcpy below takes both names, which works only while the last name follows the first
  // directly.
  static_assert(f::kLastName == f::kFirstName + kNameWidth);
  char crime_lord_names[2 * kNameWidth];
  ForEachRecordRun(file, result.PlayerCount, [&](int first_n, std::string_view run) {
    const char* records = run.data();
    const int count = static_cast<int>(run.size() / kPlayerRecordLength);
    for (int k = 0; k < count; ++k) {
      std::string_view raw(records + static_cast<std::size_t>(k) * kPlayerRecordLength, kPlayerRecordLength);
      if (StoredGoodsWhole(raw) >= 20) {
        crime_lord = true;
        std::memcpy(crime_lord_names, raw.data() + f::kFirstName, sizeof crime_lord_names);
      }
      // The loop does not stop at a match, so a later record with the same names replaces an
      // earlier one.
      if (SameSpaceFree(raw.data() + f::kFirstName, first) && SameSpaceFree(raw.data() + f::kLastName, last)) {
        result.found = true;
        result.PlayerNo = first_n + k;
        result.player = LoadPlayerFields(raw, today);
        // `player` may have had its turns reset, so the record as stored is kept beside it. Used
        // as the base of a save, it lets the reset show up as a change.
        result.stored = DecodePlayer(raw);
      }
    }
    // One step for every 5 records read.
    int steps = (since_step + count) / 5;
    // The remainder carries over to the next run. Runs of 7 and 5 records give one step each, with
    // 2 left over, the same 2 steps as 12 records in one run.
    since_step = (since_step + count) % 5;
    if (steps > 0 && progress) progress(steps);
    return true;
  });
  if (crime_lord) {
    std::string_view names(crime_lord_names, sizeof crime_lord_names);
    result.CrimeLordName =
        platform::DisplayName(SpaceFree(names.substr(0, kNameWidth)), SpaceFree(names.substr(kNameWidth)));
  }
  return result;
}

PlayerRecord SavePlayerKeepDate(RecordFile& file, int player_no, const PlayerRecord& base, PlayerRecord& player,
                                std::string_view caller_first, std::string_view caller_last) {
  // Encoding and decoding again gives the names the padding and cut of a stored record, so "John"
  // does not differ from a base that holds it padded to 15.
  std::string mine = NamedRecord(player, caller_first, caller_last, player.LastDateOn);
  return WritePlayerMerged(file, player_no, base, DecodePlayer(mine));
}

PlayerRecord SavePlayer(RecordFile& file, int player_no, const PlayerRecord& base, PlayerRecord& player,
                        std::string_view caller_first, std::string_view caller_last, std::string_view today) {
  // `today` goes into the encoded copy alone; the LastDateOn of `player` stays as it was.
  std::string mine = NamedRecord(player, caller_first, caller_last, today);
  return WritePlayerMerged(file, player_no, base, DecodePlayer(mine));
}

int AppendPlayer(RecordFile& file, PlayerRecord& player, std::string_view caller_first,
                 std::string_view caller_last) {
  return file.Append(NamedRecord(player, caller_first, caller_last, player.LastDateOn));
}

}  // namespace records
