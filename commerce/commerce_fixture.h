#pragma once

// A caller standing in front of one of the commerce places, the place
// already greeted this call, and the display files the places show.

#include <string>

#include "records/player_merge.h"
#include "records/player_record.h"
#include "street/street_fixture.h"

namespace commerce {

struct CommerceFixture : street::StreetFixture {
  explicit CommerceFixture(int place, bool graphics = false)
      : CommerceFixture(place, platform::SystemDataIo(), graphics) {}
  CommerceFixture(int place, platform::DataIo& io, bool graphics = false) : StreetFixture(io, {}, graphics) {
    g.Player.Location = place;
    g.Greeted.fill(true);
    g.PlayerCount = 1;
    for (const char* name : {"BUSPRICE", "FURPRICE", "CARPRICE", "HOUPRICE"})
      remote.dir.Write(name, std::string(name) + " list\r\n");
    // Where a call that ends hands its time back to the board.
    remote.dir.Write("PCBOARD.SYS", testing_support::DropFileFields{}.Bytes());
    remote.dir.Write("CRIMELOR.D", "Only one runs this town.\r\n");
    // The caller's own record, record 1, which the places' saves rewrite.
    StoreCaller();
  }

  // The caller's Cash as another program rewrites it in his record.
  void StoreCash(float cash) {
    records::RecordFile file = records::OpenPlayerFile(g.io, false);
    records::UpdatePlayer(file, g.PlayerNo, [cash](records::PlayerRecord& p) { p.Cash = cash; });
  }
  // The caller arrived holding `cash`.
  void ArriveWith(float cash) {
    StoreCash(cash);
    g.Player = g.PlayerBase = Stored();
  }

  records::PlayerRecord Stored(int n = 1) const {
    return records::DecodePlayer(remote.dir.Read("SKULUSER").substr(static_cast<size_t>(n - 1) * 70, 70));
  }
};

inline const std::string kRule = std::string(79, '_') + "\r\n";
inline const std::string kClear = "\f\r\n";
// The Enter marker of a question without graphics.
inline const std::string kEnter = "( Enter )";

}  // namespace commerce
