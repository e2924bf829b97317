#include "records/player_merge.h"

#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/failure.h"
#include "records/field_codec.h"
#include "records/player_fields.h"

namespace records {
namespace {

enum TrapSite {
  kWrongLength = 2221,
};

using Field = PlayerFieldRow;

constexpr const Field& kOwed = player_table::Row("LoanOwed");
constexpr const Field& kDays = player_table::Row("LoanDaysLeft");

constexpr double kFreshLoanDays = 7;

struct Versions {
  std::string_view base, mine, theirs;

  static std::string_view Of(std::string_view version, const Field& field) {
    return version.substr(field.offset, field.width);
  }
  bool MineChanged(const Field& field) const { return Of(mine, field) != Of(base, field); }
  bool TheirsChanged(const Field& field) const { return Of(theirs, field) != Of(base, field); }
  void Take(std::string& out, std::string_view version, const Field& field) const {
    out.replace(field.offset, field.width, Of(version, field));
  }
};

// Both sides changed a money field: the stored value moved by the writer's
// change, even where both reached one value (two callers who each won 100
// from the same record won 200), so no money is made or lost.
void MergeMoney(const Versions& v, std::string& out, const Field& field, bool floor_at_zero) {
  float theirs = GetMoney(v.theirs, field.offset);
  float merged = theirs + (GetMoney(v.mine, field.offset) - GetMoney(v.base, field.offset));
  if (floor_at_zero && merged < 0) merged = 0;
  PutMoney(out, field.offset, merged);
}

// The debt and its days, when each side changed at least one of them; `out`
// holds theirs there.
void MergeLoan(const Versions& v, std::string& out) {
  if (v.MineChanged(kOwed) && v.TheirsChanged(kOwed)) {
    MergeMoney(v, out, kOwed, true);
  } else if (v.MineChanged(kOwed)) {
    v.Take(out, v.mine, kOwed);
  }
  if (GetMoney(out, kOwed.offset) <= 0) {
    PutDigit(out, kDays.offset, 0);
    return;
  }
  double mine_days = GetDigit(v.mine, kDays.offset);
  bool writer_set_days = v.MineChanged(kDays) && GetMoney(v.mine, kOwed.offset) > 0;
  if (writer_set_days && mine_days > 0) {
    v.Take(out, v.mine, kDays);
  } else if (GetDigit(v.theirs, kDays.offset) > 0) {
    v.Take(out, v.theirs, kDays);
  } else if (mine_days > 0) {
    v.Take(out, v.mine, kDays);
  } else {
    PutDigit(out, kDays.offset, kFreshLoanDays);
  }
}

void CheckLength(std::string_view raw) {
  if (raw.size() != static_cast<std::size_t>(kPlayerRecordLength))
    throw platform::Failure(platform::error::kBadValue, kWrongLength,
                            "a player record of " + std::to_string(raw.size()) + " bytes to merge");
}

}  // namespace

std::string MergePlayerBytes(std::string_view base, std::string_view mine, std::string_view theirs) {
  CheckLength(base);
  CheckLength(mine);
  CheckLength(theirs);
  // Where one side left the record as it was, the other side is the merge;
  // the daily run's own writes nearly always find it so.
  if (theirs == base) return std::string(mine);
  if (mine == base) return std::string(theirs);
  const Versions v{base, mine, theirs};
  bool loan_conflict = (v.MineChanged(kOwed) || v.MineChanged(kDays)) &&
                       (v.TheirsChanged(kOwed) || v.TheirsChanged(kDays));
  std::string out(theirs);
  for (const Field& field : PlayerFieldRows()) {
    if (!v.MineChanged(field) || (loan_conflict && field.merge == Merge::kLoan)) continue;
    if (v.TheirsChanged(field) && field.merge == Merge::kMoney) {
      MergeMoney(v, out, field, false);
    } else {
      v.Take(out, mine, field);
    }
  }
  if (loan_conflict) MergeLoan(v, out);
  return out;
}

namespace {

// Equal values encode to equal bytes; money is compared by its bits, as it
// is stored.
bool SameValue(const PlayerFieldRow& row, const PlayerRecord& a, const PlayerRecord& b) {
  if (IsText(row.codec)) return a.*row.text == b.*row.text;
  if (row.codec == Codec::kMoney) return std::bit_cast<std::uint32_t>(a.*row.money) == std::bit_cast<std::uint32_t>(b.*row.money);
  return a.*row.number == b.*row.number;
}

}  // namespace

void MergeIntoStored(std::string& theirs, const PlayerRecord& base, const PlayerRecord& mine) {
  CheckLength(theirs);
  std::string was(kPlayerRecordLength, ' '), now(kPlayerRecordLength, ' ');
  for (const PlayerFieldRow& row : PlayerFieldRows()) {
    if (row.merge == Merge::kMine || SameValue(row, base, mine)) continue;
    // Money decodes to its own bits, and a debt's days to their digit; when
    // a stored byte did not (a damaged days field), the whole merge decides,
    // whose loan rule reads it.
    for (const PlayerFieldRow& other : PlayerFieldRows()) {
      if (other.merge == Merge::kMine) continue;
      EncodePlayerField(was, other, base);
      if (was.compare(other.offset, other.width, theirs, other.offset, other.width) != 0) {
        theirs = MergePlayerBytes(EncodePlayer(base), EncodePlayer(mine), theirs);
        return;
      }
    }
    break;
  }
  for (const PlayerFieldRow& row : PlayerFieldRows()) {
    if (SameValue(row, base, mine)) continue;
    EncodePlayerField(was, row, base);
    EncodePlayerField(now, row, mine);
    if (was.compare(row.offset, row.width, now, row.offset, row.width) != 0)
      theirs.replace(row.offset, row.width, now, row.offset, row.width);
  }
}

bool PlayerHolds(std::string_view stored, std::string_view base, std::string_view mine) {
  if (stored == mine) return true;
  if (stored == base) return mine == base;
  Versions v{base, mine, stored};
  for (const Field& field : PlayerFieldRows())
    if (v.MineChanged(field) && Versions::Of(stored, field) != Versions::Of(mine, field)) return false;
  return true;
}

PlayerRecord MergePlayer(const PlayerRecord& base, const PlayerRecord& mine, const PlayerRecord& theirs) {
  return DecodePlayer(MergePlayerBytes(EncodePlayer(base), EncodePlayer(mine), EncodePlayer(theirs)));
}

PlayerRecord ReadPlayer(RecordFile& file, int n) { return DecodePlayer(file.Read(n)); }

PlayerRecord WritePlayerMerged(RecordFile& file, int n, const PlayerRecord& base, const PlayerRecord& mine) {
  // Encoded before the lock: a value no field can hold fails here, with
  // nothing written.
  std::string base_raw = EncodePlayer(base);
  std::string mine_raw = EncodePlayer(mine);
  std::string stored;
  file.Update(n, [&](std::string& raw) {
    raw = MergePlayerBytes(base_raw, mine_raw, raw);
    stored = raw;
  });
  return DecodePlayer(stored);
}

PlayerRecord UpdatePlayer(RecordFile& file, int n, const std::function<void(PlayerRecord&)>& change) {
  std::string stored;
  file.Update(n, [&](std::string& raw) {
    PlayerRecord now = DecodePlayer(raw);
    PlayerRecord changed = now;
    change(changed);
    raw = MergePlayerBytes(EncodePlayer(now), EncodePlayer(changed), raw);
    stored = raw;
  });
  return DecodePlayer(stored);
}

}  // namespace records
