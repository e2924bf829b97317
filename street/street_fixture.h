#pragma once

// A game already past arrival for tests of single street operations and
// places: the caller on a fake line, the data files in a fresh directory
// read and written through `io` (a FaultyDataIo injects faults), and the
// place table the test gives (entering a place it leaves empty fails).

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/data_io.h"
#include "records/player_merge.h"
#include "records/player_record.h"
#include "street/game.h"
#include "street/street_loop.h"
#include "tests/crafted_files.h"
#include "tests/door_harness.h"
#include "tests/faulty_data_io.h"

namespace street {

// The caller's player as the fixture starts him: JOHN Smith, $250, in
// front of the casino with a full day's turns.
inline records::PlayerRecord TestPlayer() {
  return {.FirstName = "JOHN", .LastName = "Smith", .Cash = 250, .StopCard = 9, .Trait = 3, .MaxLoan = 1000,
          .LastDateOn = "12-19-1990", .TurnsLeft = 35};
}

// TestPlayer() as the player file holds it, built byte by byte: a save of
// the caller is checked against this.
inline testing_support::crafted::Player StoredTestPlayer() {
  return {.first = "JOHN", .last = "Smith", .cash = 250, .stop_card = '9', .trait = '3', .max_loan = 1000,
          .date = "12-19-1990", .caught = 0, .location = 1, .bullets = 0, .grenades = 0, .turns = 35};
}

struct StreetFixture {
  explicit StreetFixture(bool graphics = false) : StreetFixture(platform::SystemDataIo(), {}, graphics) {}
  explicit StreetFixture(platform::DataIo& io, PlaceTable places = {}, bool graphics = false)
      : remote(graphics), s(remote.s), g(remote.s, io, std::move(places)) {
    s.CallerLastName = "Smith";
    g.Player = TestPlayer();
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
  // Runs `act` once, the next time the door waits for a key: what another
  // program does while the caller sits at a question. It may type the keys
  // that come after.
  void Meanwhile(std::function<void()> act) {
    auto pending = std::make_shared<std::function<void()>>(std::move(act));
    remote.waiter.on_wait = [pending] {
      if (*pending) std::exchange(*pending, nullptr)();
    };
  }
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
inline std::string StoredPlayer(const std::string& first, const std::string& last, double house = 0, double car = 0,
                                double business = 0, double furniture = 0) {
  return records::EncodePlayer({.FirstName = first, .LastName = last, .HouseType = house, .CarType = car,
                                 .BusinessType = business, .FurnitureType = furniture, .LastDateOn = "12-18-1990"});
}

// The centring blanks of a line of `length` characters.
inline std::string Centre(size_t length) { return std::string((80 - length) / 2, ' '); }

inline const std::string kPause = "\r\n" + std::string(22, ' ') + "Please press ( Enter ) to continue? \r\n";

}  // namespace street
