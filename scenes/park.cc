/*
 * Runs a visit to the park as a loop of typed commands over one ParkVisit, which lives as long as
 * the visit. Each pass looks the letter up in a table whose handlers return true to go on, or set
 * `next` and return false to end. Waiting replaces the visitor with nobody or with a person read
 * from the park files; stealing moves his goods into g.Stolen and clears him again. A visitor
 * named "no one" means the park is empty.
 */
#include "scenes/park.h"

#include "door/input.h"
#include "door/output.h"
#include "door/text_file.h"
#include "door/time_check.h"
#include "records/number_text.h"
#include "scenes/park_files.h"
#include "scenes/theft.h"
#include "street/capture.h"
#include "street/command_table.h"
#include "street/standings.h"
#include "street/place_greeting.h"

namespace scenes {
namespace {

using door::Color;
using street::Next;

constexpr int kDayThreshold = 10;
constexpr int kNightThreshold = 50;
constexpr int kBoredAfter = 5;
constexpr double kBulletsToShoot = 6;
// One more than the five item slots, so it can't be mistaken for the number of the last item
// taken, 1 to 5.
constexpr int kNotTaken = 6;

// A draw of 1 to n where 0 counts as 1.
int DrawFromOne(door::Session& s, int n) {
  int draw = s.random->WholeUpTo(n);
  return draw == 0 ? 1 : draw;
}

// The range check must come before the read, as ParkFile::Read throws for a number outside 1 to
// Count(). With four records, a stored 9 or 0 returns early.
void FillSlot(ParkFile& items, int number, records::StolenGoods& slot) {
  // An item number the items file does not hold leaves the slot empty.
  if (number < 1 || number > items.Count()) return;
  ParkItem item = DecodeParkItem(items.Read(number));
  slot = {item.Name, item.Value};
}

void ShowVisitor(door::Session& s, const ParkVisitor& v) {
  door::SendEmptyLine(s);
  door::SendLine(s, Color::kRed, v.Description);
  door::SendLine(s, Color::kCyan, "and is carrying:");
  door::SendEmptyLine(s);
  for (const records::StolenGoods& item : v.Items)
    if (item.Named()) door::SendLine(s, Color::kWhite, item.Item);
}

void ListStolenGoods(street::Game& g) {
  door::Session& s = g.session;
  door::SendEmptyLine(s);
  door::SendLine(s, Color::kRed, "The current items you have are:");
  door::SendEmptyLine(s);
  bool shown = false;
  for (const records::StolenGoods& slot : g.Stolen) {
    if (!slot.Listed()) continue;
    door::SendLine(s, Color::kWhite, slot.Item);
    shown = true;
  }
  if (!shown) door::SendLine(s, Color::kWhite, "Nothing!");
}

void ShowTaken(door::Session& s, const TheftOutcome& outcome, const TakenNames& taken) {
  door::SendLine(s, Color::kRed, "Congratulations! You managed to steal:");
  door::SendEmptyLine(s);
  // `took` is also the number of the last entry taken, as TakeGoods takes items from the first on
  // without a gap. With 2, the full message follows entry 2; with 6 it comes at once and no name
  // is shown; with 0 all five entries are gone through without it.
  for (int entry = 1; entry <= 5; ++entry) {
    const std::string& name = taken[entry - 1];
    if (name != records::kNoItem && outcome.took != kNotTaken) door::SendLine(s, Color::kWhite, name);
    if (outcome.took == kNotTaken || outcome.took == entry) {
      door::SendLine(s, Color::kGreen, "You can't carry any more things, go pawn them!");
      return;
    }
  }
}

void ShowShooting(door::Session& s) {
  door::SendLine(s, Color::kRed, "You were caught! Luckily, you had bullets!");
  door::SendLine(s, Color::kRed, "They were scared off by your wild shooting.");
}

// The command "t"; true when the visit goes on.
bool Steal(street::Game& g, ParkVisit& visit, Next& next) {
  door::Session& s = g.session;
  TheftOutcome outcome = StealFromVisitor(g, visit);
  switch (outcome.result) {
    case Theft::kSuccess:
      ShowTaken(s, outcome, visit.taken);
      return true;
    case Theft::kScaredOffStay:
      visit.BoredCount = 0;
      ShowShooting(s);
      return true;
    case Theft::kScaredOffFlee:
      ShowShooting(s);
      door::SendLine(s, Color::kYellow, "But you also had to make a hasty retreat into the street ...");
      next = Next::kStreetPrompt;
      return false;
    case Theft::kCaught:
      next = street::CapturePlayer(g, outcome.catcher);
      return false;
  }
  return false;
}

// A command of the park; false ends the visit, with `next` set.
struct ParkCommandRow {
  std::string_view letters;
  bool needs_visitor;  // refused while no one else is in the park
  bool (*run)(street::Game& g, ParkVisit& visit, Next& next);
};

bool ShowParkMenu(street::Game& g, ParkVisit&, Next&) {
  door::ShowFile(g.session, "SKULMENU.PRK", false);
  return true;
}

bool ListItems(street::Game& g, ParkVisit&, Next&) {
  ListStolenGoods(g);
  return true;
}

bool LeavePark(street::Game&, ParkVisit&, Next& next) {
  next = Next::kStreetPrompt;
  return false;
}

bool ShowStatus(street::Game& g, ParkVisit&, Next&) {
  street::StatusScreen(g, false, false);
  return true;
}

bool ViewVisitor(street::Game& g, ParkVisit& visit, Next&) {
  ShowVisitor(g.session, visit.visitor);
  return true;
}

bool Wait(street::Game& g, ParkVisit& visit, Next&) {
  WaitForVisitor(g, visit);
  return true;
}

constexpr ParkCommandRow kParkCommands[] = {
    {"?h", false, ShowParkMenu}, {"i", false, ListItems}, {"l", false, LeavePark}, {"s", false, ShowStatus},
    {"t", true, Steal},          {"v", true, ViewVisitor}, {"w", false, Wait},
};

// One pass of the park loop; false when the visit ends, with `next` set.
bool ParkCommand(street::Game& g, ParkVisit& visit, Next& next) {
  door::Session& s = g.session;
  door::SendEmptyLine(s);
  // Tested before the prompt, so the fifth fruitless wait ends the visit without another command
  // being read.
  if (visit.BoredCount >= kBoredAfter) {
    door::SendLine(s, Color::kRed, "You got so bored that you decided to leave!");
    next = Next::kStreetPrompt;
    return false;
  }
  door::SendText(s, Color::kYellow, "There is currently ");
  door::SendText(s, Color::kCyan, visit.visitor.Name);
  door::SendLine(s, Color::kYellow, " here.");
  door::ShowTimeLeft(s);
  std::string letter = door::AskLetter(s, Color::kBlue, "In the Park Command? ");
  const ParkCommandRow* command = street::FindCommand<ParkCommandRow>(kParkCommands, letter);
  if (command == nullptr) {
    if (!letter.empty()) door::SendLine(s, Color::kCyan, "Type (H) or (?) if you need a list of commands.");
    return true;
  }
  if (command->needs_visitor && visit.visitor.Name == "no one") {
    door::SendLine(s, Color::kRed, "No one else is in the park!");
    return true;
  }
  return command->run(g, visit, next);
}

}  // namespace

int WaitThreshold(const platform::TimeOfDay& now) {
  // Comparing text gives the order of time because the fields run from hours to seconds at a fixed
  // width. 23:59:00 still equals the upper bound and is day; 23:59:01 is past it and is night.
  std::string clock = platform::TimeText(now);
  return clock >= "06:00:00" && clock <= "23:59:00" ? kDayThreshold : kNightThreshold;
}

void WaitForVisitor(street::Game& g, ParkVisit& visit) {
  visit.visitor = ParkVisitor{};
  int draw = g.session.random->WholeUpTo(100);
  // The draw is tested first, so a failed one uses no further random numbers. By day a 10 is
  // enough and a 9 is not. A draw that passes still counts as a wait in vain when LoadVisitor
  // finds no people.
  if (draw >= WaitThreshold(g.session.clock->Now()) && LoadVisitor(g, visit.visitor)) {
    visit.BoredCount = 0;
  } else {
    visit.BoredCount += 1;
  }
}

bool LoadVisitor(street::Game& g, ParkVisitor& visitor) {
  door::Session& s = g.session;
  ParkFile people(g.io, kParkPeopleFileName, kParkPersonLength);
  int count = people.Count();
  if (count == 0) return false;
  ParkPerson person = DecodeParkPerson(people.Read(DrawFromOne(s, count)));
  visitor = ParkVisitor{};
  // A stored "a hulking  mugger", with two blanks inside, becomes "a hulking".
  visitor.Name = records::CutAt(person.Name, "  ");
  visitor.Description = person.Description;
  visitor.Level = person.Level;
  ParkFile items(g.io, kParkItemsFileName, kParkItemLength);
  int carried = DrawFromOne(s, kItemCategories);
  std::array<bool, kItemCategories + 1> drawn{};
  for (int slot = 0; slot < carried; ++slot) {
    // Redrawn until the category is new. An unused one is always left, since `carried` is at most
    // 5 and so at most four are marked when a slot is filled.
    int category = DrawFromOne(s, kItemCategories);
    while (drawn[category]) category = DrawFromOne(s, kItemCategories);
    drawn[category] = true;
    FillSlot(items, person.Items[category - 1], visitor.Items[slot]);
  }
  return true;
}

int TakeGoods(records::StolenSlots& slots, const ParkVisitor& visitor, TakenNames& taken) {
  // The caller reuses `taken` from theft to theft, so names from an earlier one must go first.
  taken.fill(records::kNoItem);
  int took = 0;
  for (std::size_t a = 0; a < visitor.Items.size(); ++a) {
    for (records::StolenGoods& slot : slots) {
      if (!slot.Free()) continue;
      slot = visitor.Items[a];
      taken[a] = visitor.Items[a].Item;
      ++took;
      break;
    }
    // Checked after each item, so the taking stops at the one that filled the last slot. With one
    // slot free and three items, the first goes in, the result is 1 and the others are not tried.
    bool full = true;
    for (const records::StolenGoods& slot : slots) full = full && slot.Filled();
    // Slots full before anything was taken are the same as nothing taken.
    if (full) return took > 0 ? took : kNotTaken;
  }
  return took == 0 ? kNotTaken : 0;
}

TheftOutcome StealFromVisitor(street::Game& g, ParkVisit& visit) {
  door::Session& s = g.session;
  door::SendEmptyLine(s);
  TheftOutcome outcome;
  int chance = TheftChance(g.Level, visit.visitor.Level);
  // The draw runs from 0 to 100 and equality succeeds: a chance of 50 covers 0 to 50, and even a
  // chance of 0 wins on a draw of 0.
  if (chance >= s.random->WholeUpTo(100)) {
    outcome.took = TakeGoods(g.Stolen, visit.visitor, visit.taken);
  } else if (g.Player.Bullets < kBulletsToShoot) {
    const std::string& name = visit.visitor.Name;
    outcome.result = Theft::kCaught;
    outcome.catcher = (name.size() > 2 ? name.substr(2) : "") + " is";
  } else {
    g.Player.Bullets -= kBulletsToShoot;
    outcome.result = s.random->WholeUpTo(100) <= 50 ? Theft::kScaredOffStay : Theft::kScaredOffFlee;
  }
  // Must follow the branches above, which still read the visitor's items and name, the name
  // through a reference.
  visit.visitor = ParkVisitor{};
  return outcome;
}

Next VisitPark(street::Game& g) {
  street::PlaceGreeting(g, true);
  door::NewScreen(g.session);
  ParkVisit visit;
  Next next = Next::kStreetPrompt;
  while (ParkCommand(g, visit, next)) {
  }
  return next;
}

}  // namespace scenes
