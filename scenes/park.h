#pragma once

#include <array>
#include <string>

#include "platform/clock.h"
#include "records/name_tables.h"
#include "street/game.h"

namespace scenes {

// The person in the park now, with what he carries.
struct ParkVisitor {
  std::string Name = "no one";  // cut before its first pair of blanks
  std::string Description;      // the 75 characters as stored
  int Level = 0;
  records::StolenSlots Items = records::EmptyStolenSlots();  // names as stored
};

// The names a theft took, by the visitor's item slot ("NOTHING" where it
// took none).
using TakenNames = std::array<std::string, 5>;

// One visit to the park: who is there, and the waits in a row in which
// nobody came.
struct ParkVisit {
  ParkVisitor visitor;
  int BoredCount = 0;
  TakenNames taken;
};

// The draw a wait must reach for someone to come: 10 from 06:00:00 to
// 23:59:00, 50 at night.
int WaitThreshold(const platform::TimeOfDay& now);

// The command "w": whoever was there leaves; then someone may come.
void WaitForVisitor(street::Game& g, ParkVisit& visit);

// Someone drawn from the park's people with one to five of his items;
// false when the people file holds nobody. An item number that names no
// record of the items file leaves its slot empty.
bool LoadVisitor(street::Game& g, ParkVisitor& visitor);

// Moves the visitor's items, in order, into the free stolen-goods slots and
// names them in `taken`. Gives 6 when nothing could be taken, the number
// taken when the slots became full, else 0.
int TakeGoods(records::StolenSlots& slots, const ParkVisitor& visitor, TakenNames& taken);

enum class Theft { kSuccess, kScaredOffStay, kScaredOffFlee, kCaught };
struct TheftOutcome {
  Theft result = Theft::kSuccess;
  int took = 0;         // what TakeGoods gave, on success
  std::string catcher;  // on a capture: the visitor's name without "a ", then " is"
};

// The command "t" with someone there; the visitor leaves whatever happens.
// Six bullets or more turn a failed theft into wild shooting.
TheftOutcome StealFromVisitor(street::Game& g, ParkVisit& visit);

// Place 14, the city park.
street::Next VisitPark(street::Game& g);

}  // namespace scenes
