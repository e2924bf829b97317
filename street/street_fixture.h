#pragma once

// A game already past arrival for tests of single street operations: the
// caller on a fake line, the data files in a fresh directory.

#include <string>

#include "platform/data_io.h"
#include "records/player_merge.h"
#include "records/player_record.h"
#include "street/game.h"
#include "street/street_loop.h"
#include "tests/door_harness.h"

namespace street {

struct StreetFixture {
  explicit StreetFixture(bool graphics = false)
      : remote(graphics), s(remote.s), g(remote.s, platform::SystemDataIo(), DefaultPlaces()) {
    s.CallerLastName = "Smith";
    g.Player.FirstName = "JOHN";
    g.Player.LastName = "Smith";
    g.Player.Cash = 250;
    g.Player.StopCard = 9;
    g.Player.Trait = 3;
    g.Player.MaxLoan = 1000;
    g.Player.LastDateOn = "12-19-1990";
    g.Player.TurnsLeft = 35;
    g.PlayerBase = g.Player;
  }

  // Appends the caller's player to SKULUSER as loaded at arrival: PlayerNo
  // and PlayerBase name the stored record, so a save merges against it.
  void StoreCaller() {
    records::RecordFile file = records::OpenPlayerFile(g.io, false);
    g.PlayerNo = file.Append(records::EncodePlayer(g.Player));
    g.PlayerBase = records::ReadPlayer(file, g.PlayerNo);
  }

  void Type(const std::string& keys) { remote.line.Type(keys); }
  const std::string& Sent() const { return remote.line.sent; }
  void ClearSent() { remote.line.sent.clear(); }
  // Runs `op`; true when it ended the door.
  template <typename Operation>
  bool Ends(Operation op) {
    return remote.Ends(op);
  }

  testing_support::RemoteSession remote;
  door::Session& s;
  Game g;
};

// A stored player with the given names and goods (house, car, business,
// furniture).
inline std::string StoredPlayer(const std::string& first, const std::string& last, int house = 0, int car = 0,
                                int business = 0, int furniture = 0) {
  records::PlayerRecord p;
  p.FirstName = first;
  p.LastName = last;
  p.HouseType = house;
  p.CarType = car;
  p.BusinessType = business;
  p.FurnitureType = furniture;
  p.LastDateOn = "12-18-1990";
  return records::EncodePlayer(p);
}

// The centring blanks of a line of `length` characters.
inline std::string Centre(size_t length) { return std::string((80 - length) / 2, ' '); }

inline const std::string kPause = "\r\n" + std::string(22, ' ') + "Please press ( Enter ) to continue? \r\n";

}  // namespace street
