#include "records/houses.h"

#include "records/house_record.h"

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
    if (!still_wanted(house)) return;
    change(house);
    raw = EncodeHouse(house);
    done = true;
  });
  return done;
}

}  // namespace

int RegisterHouse(RecordFile& houses, std::string_view name, int player_no) {
  auto owned = [&](const HouseRecord& h) { return h.Owner == player_no; };
  int count = houses.Count();
  for (int n = 1; n <= count; ++n) {
    if (!owned(DecodeHouse(houses.Read(n)))) continue;
    if (RewriteIf(houses, n, owned, [&](HouseRecord& h) { h.Name = name; })) return n;
  }
  for (int n = 1; n <= count; ++n) {
    if (!IsFreeLot(DecodeHouse(houses.Read(n)))) continue;
    if (RewriteIf(houses, n, IsFreeLot, [&](HouseRecord& h) { h = NewHouse(name, player_no); })) return n;
  }
  return houses.Append(EncodeHouse(NewHouse(name, player_no)));
}

int FreeHouse(RecordFile& houses, int player_no) {
  auto owned = [&](const HouseRecord& h) { return h.Owner == player_no; };
  int count = houses.Count();
  for (int n = 1; n <= count; ++n) {
    if (!owned(DecodeHouse(houses.Read(n)))) continue;
    if (RewriteIf(houses, n, owned, [](HouseRecord& h) { h = FreeLot(); })) return n;
  }
  return 0;
}

}  // namespace records
