/*
 * Changes and reads houses in a file that several nodes share. Registering and freeing scan for a
 * record that fits, then decode and test it again inside Update before rewriting it, so a change
 * made in between is respected. Graffiti skips the scan and shifts the raw bytes inside Update.
 * Reading a house joins it with its owner's player record when there is one.
 */
#include "records/houses.h"

#include "platform/printable.h"
#include "records/field_codec.h"
#include "records/house_record.h"
#include "records/number_text.h"
#include "records/player_record.h"
#include "records/record_pass.h"
#include "platform/display_name.h"

namespace records {
namespace {

HouseRecord NewHouse(std::string_view name, int player_no) {
  HouseRecord house = FreeLot();
  house.Name = name;
  house.Owner = player_no;
  return house;
}

// Rewrites record n with `change` when `still_wanted` holds for it as it is
// now (another node may have taken it since we looked); says whether it did.
template <typename Want, typename Change>
bool RewriteIf(RecordFile& houses, int n, Want still_wanted, Change change) {
  bool done = false;
  houses.Update(n, [&](std::string& raw) {
    HouseRecord house = DecodeHouse(raw);
    // Returning here leaves `raw` as it was and `done` false, which tells the caller that the
    // record no longer fits.
    if (!still_wanted(house)) return;
    change(house);
    raw = EncodeHouse(house);
    done = true;
  });
  return done;
}

// Rewrites with `change` the first of records 1 to `count` that
// `still_wanted` holds for, both as read in a pass and again under its
// lock; its number, or 0 when there is none.
template <typename Want, typename Change>
int RewriteFirst(RecordFile& houses, int count, Want still_wanted, Change change) {
  int rewritten = 0;
  ForEachRecord(houses, count, [&](int n, std::string_view raw) {
    if (!still_wanted(DecodeHouse(raw))) return true;
    // The record changed between the pass and the lock, so the search goes on with the next one.
    if (!RewriteIf(houses, n, still_wanted, change)) return true;
    rewritten = n;
    return false;
  });
  return rewritten;
}

}  // namespace

int RegisterHouse(RecordFile& houses, std::string_view typed_name, int player_no) {
  std::string name = platform::WithoutControlBytes(typed_name);
  auto owned = [&](const HouseRecord& h) { return h.Owner == player_no; };
  // Counted once, so both searches cover the same records.
  int count = houses.Count();
  if (int n = RewriteFirst(houses, count, owned, [&](HouseRecord& h) { h.Name = name; })) return n;
  if (int n = RewriteFirst(houses, count, IsFreeLot, [&](HouseRecord& h) { h = NewHouse(name, player_no); }))
    return n;
  return houses.Append(EncodeHouse(NewHouse(name, player_no)));
}

int FreeHouse(RecordFile& houses, int player_no) {
  auto owned = [&](const HouseRecord& h) { return h.Owner == player_no; };
  return RewriteFirst(houses, houses.Count(), owned, [](HouseRecord& h) { h = FreeLot(); });
}

bool DestroyHouse(RecordFile& houses, int n, int owner) {
  return RewriteIf(
      houses, n, [&](const HouseRecord& h) { return h.Owner == owner; }, [](HouseRecord& h) { h = FreeLot(); });
}

void WriteGraffiti(RecordFile& houses, int n, std::string_view text) {
  houses.Update(n, [&](std::string& raw) {
    DecodeHouse(raw);  // checks the length
    constexpr std::size_t kKept = (kGraffitiLines - 1) * kGraffitiWidth;
    // Nine lines of 75 characters, 675 bytes, move from offset 32 to 107, over the oldest line.
    // substr makes a copy first, so it does not matter that the two ranges overlap.
    raw.replace(house_field::kGraffiti + kGraffitiWidth, kKept, raw.substr(house_field::kGraffiti, kKept));
    PutText(raw, house_field::kGraffiti, kGraffitiWidth, platform::WithoutControlBytes(text));
  });
}

HouseView ReadHouse(RecordFile& houses, RecordFile& players, int n) {
  HouseRecord house = DecodeHouse(houses.Read(n));
  HouseView view;
  view.Name = CutAt(house.Name, "  ");
  view.StoredName = house.Name;
  view.Owner = static_cast<int>(house.Owner);
  for (std::size_t i = 0; i < kGraffitiLines; ++i) view.Graffiti[i] = CutAt(house.Graffiti[i], "   ");
  // Player records are numbered from 1, so an owner of 0 fails the first test and a number past
  // the end of the player file the second.
  bool owner_exists = view.Owner >= 1 && view.Owner <= players.Count();
  view.Owned = owner_exists;
  if (!view.Owned) return view;
  PlayerRecord owner = DecodePlayer(players.Read(view.Owner));
  view.OwnerName = platform::DisplayName(CutAt(owner.FirstName, " "), CutAt(owner.LastName, " "));
  view.HouseType = owner.HouseType;
  view.FurnitureType = owner.FurnitureType;
  view.Cash = owner.Cash;
  view.HasAlarm = owner.HasAlarm == "Y";
  return view;
}

}  // namespace records
