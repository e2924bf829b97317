/*
 * Lists the houses, loads the chosen one into a HouseVisit and runs yard commands on it until one
 * returns where the street goes on. The HouseVisit is a snapshot shared by all the commands;
 * spraying refreshes its graffiti, but looking in shows the cash and furniture as they were
 * loaded. Commands are rows of one table, and the rows marked as acts pass the refusals and cost a
 * turn before they run.
 */
#include "scenes/suburbs.h"

#include "door/input.h"
#include "door/output.h"
#include "door/pager.h"
#include "door/text_file.h"
#include "door/time_check.h"
#include "records/houses.h"
#include "records/name_tables.h"
#include "records/number_text.h"
#include "street/command_table.h"
#include "street/standings.h"
#include "street/place_greeting.h"

namespace scenes {
namespace {

using door::Color;
using street::Next;

constexpr std::size_t kBlankGraffiti = 5;  // a text that begins with this many blanks is not written

// Pads on the left, so 7 in width 4 becomes three blanks and 7; a number wider than the column is
// kept whole.
std::string RightAligned(int n, std::size_t width) {
  std::string text = std::to_string(n);
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// Shows the name as stored, padding included, while the yard shows the cut one: "Villa  Dyke" is
// listed whole but stands as "Villa" in the yard.
void SendHouseLine(door::Session& s, int n, const records::HouseView& house) {
  door::SendText(s, Color::kWhite, RightAligned(n, 4) + ". ");
  door::SendText(s, Color::kRed, house.OwnerName);
  door::SendText(s, Color::kWhite, " who owns a ");
  door::SendText(s, Color::kYellow, records::HouseName(house.HouseType));
  door::SendText(s, Color::kWhite, " called ");
  door::SendLine(s, Color::kCyan, house.StoredName);
}

// Lists every house; returns how many there are (0: the visit is over).
int ListHouses(street::Game& g) {
  door::Session& s = g.session;
  door::SendCentered(s, Color::kWhite, "List of Players who own Houses, name of their houses and type.");
  door::SendRule(s);
  door::SendEmptyLine(s);
  records::RecordFile houses = records::OpenHousesFile(g.io, g.NetworkMode);
  records::RecordFile players = records::OpenPlayerFile(g.io, g.NetworkMode);
  int count = houses.Count();
  if (count == 0) {
    door::SendCentered(s, Color::kCyan, "Nobody currently in the game owns a house!");
    door::SendRule(s);
    door::SendEmptyLine(s);
    return 0;
  }
  // The 3 lines already on the screen are the title, the rule and the empty line.
  door::Pager pager(s, door::Pager::kIgnored, 3);  // after the heading
  for (int n = 1; n <= count; ++n) {
    SendHouseLine(s, n, records::ReadHouse(houses, players, n));
    if (!pager.Counted()) break;
  }
  // The full count even when the player stopped the list early, so he can still choose a house he
  // has not seen listed.
  return count;
}

void LookIn(street::Game& g, const HouseVisit& visit) {
  door::Session& s = g.session;
  door::SendText(s, Color::kWhite, "As you look into " + visit.OwnerName + "'s ");
  door::SendText(s, Color::kCyan, records::HouseName(visit.HouseKind));
  door::SendLine(s, Color::kWhite, ", you see:");
  door::SendEmptyLine(s);
  door::SendLine(s, Color::kYellow, records::FurnitureName(visit.OwnerFurniture));
  door::SendLine(s, Color::kGreen, "Approximately $" + records::NoSpaces(records::NumberText(visit.OwnerCash)));
}

void ReadGraffiti(street::Game& g, const HouseVisit& visit) {
  door::Session& s = g.session;
  door::NewScreen(s);
  door::SendRule(s);
  door::SendEmptyLine(s);
  door::SendCentered(s, Color::kCyan,
                     "Graffiti Writings on a " + records::HouseName(visit.HouseKind) + " called " + visit.HouseName);
  door::SendCentered(s, Color::kYellow, "Owned by " + visit.OwnerName);
  door::SendRule(s);
  door::SendEmptyLine(s);
  for (const std::string& line : visit.Lines) {
    // An unwritten line still takes a row, so the frame keeps its height however little is
    // written.
    if (line.empty()) {
      door::SendEmptyLine(s);
    } else {
      door::SendCentered(s, Color::kWhite, line);
    }
  }
  door::SendRule(s);
  door::SendRule(s);
}

void SprayGraffiti(street::Game& g, HouseVisit& visit) {
  door::Session& s = g.session;
  door::SendEmptyLine(s);
  door::SendLine(s, Color::kRed, "    With your spray can ready ... write what you want to say on the house!");
  door::SendLine(s, Color::kYellow, " (" + std::string(records::kGraffitiWidth, '-') + ")");
  std::string text = door::Ask(s, Color::kWhite, "? ");
  // Nothing said, nothing written: a blank answer would only push the
  // oldest line out.
  if (text.find_first_not_of(' ') == std::string::npos || text.starts_with(std::string(kBlankGraffiti, ' ')))
    return;
  // The files are opened only once the answer is in, so this function does not hold them open
  // while the player types.
  records::RecordFile houses = records::OpenHousesFile(g.io, g.NetworkMode);
  records::WriteGraffiti(houses, visit.HouseNumber, text);
  records::RecordFile players = records::OpenPlayerFile(g.io, g.NetworkMode);
  // Reads the lines back so that R shows the new writing at once; the rest of the visit stays as
  // it was loaded.
  visit.Lines = records::ReadHouse(houses, players, visit.HouseNumber).Graffiti;
}

// The refusal of an act, if any; false when the act may go ahead.
bool RefuseAct(street::Game& g, const HouseVisit& visit) {
  // Turns are checked before ownership, so a player without turns hears of that even at his own
  // house.
  if (g.Player.TurnsLeft <= 0) {
    door::SendLine(g.session, Color::kRed, "Sorry, you're out of turns for today!");
    return true;
  }
  if (visit.OwnerNumber == g.PlayerNo) {
    door::SendLine(g.session, Color::kRed, "Why would you want to do something bad to yourself?!");
    return true;
  }
  return false;
}

// This and the functions below give each screen the signature the command table calls; returning
// nothing keeps the player in the yard.
std::optional<Next> ShowYardMenu(street::Game& g, HouseVisit&) {
  door::ShowFile(g.session, "SKULMENU.HSE", false);
  return std::nullopt;
}

std::optional<Next> ShowStatus(street::Game& g, HouseVisit&) {
  street::StatusScreen(g, false, false);
  return std::nullopt;
}

std::optional<Next> LeaveYard(street::Game&, HouseVisit&) { return Next::kStreetTop; }

std::optional<Next> Peek(street::Game& g, HouseVisit& visit) {
  LookIn(g, visit);
  return std::nullopt;
}

std::optional<Next> Read(street::Game& g, HouseVisit& visit) {
  ReadGraffiti(g, visit);
  return std::nullopt;
}

std::optional<Next> Spray(street::Game& g, HouseVisit& visit) {
  SprayGraffiti(g, visit);
  return std::nullopt;
}

// A command of the yard; the Next once the visit ends.
struct YardCommandRow {
  // Each character is a key of its own, so "?h" answers to both ? and h.
  std::string_view letters;
  bool act;  // against the owner: refused, or takes a turn
  std::optional<Next> (*run)(street::Game& g, HouseVisit& visit);
};

// A command that changes the owner's record must be marked as an act, or it runs without the
// refusals, without the check for an owner and without costing a turn.
constexpr YardCommandRow kYardCommands[] = {
    {"b", true, StealFurniture}, {"d", true, DestroyWithGrenades}, {"t", true, StealMoney},
    {"s", false, ShowStatus},    {"?h", false, ShowYardMenu},      {"l", false, LeaveYard},
    {"p", false, Peek},          {"r", false, Read},               {"v", false, Spray},
};

// One pass of the yard loop; the Next once the visit ends.
std::optional<Next> YardCommand(street::Game& g, HouseVisit& visit) {
  door::Session& s = g.session;
  // Both tests are needed. A buyer may name his house like an empty lot, and a house may keep its
  // own name although its owner has no kind of house.
  if (visit.HouseName == records::kEmptyLotName && visit.HouseKind == 0) return EmptyLotAnswer(g);
  door::SendEmptyLine(s);
  door::SendText(s, Color::kWhite, "You're standing in front of a ");
  door::SendText(s, Color::kRed, records::HouseName(visit.HouseKind));
  door::SendText(s, Color::kWhite, " owned by ");
  door::SendText(s, Color::kYellow, visit.OwnerName);
  door::SendLine(s, Color::kWhite, " called: ");
  door::SendLine(s, Color::kCyan, visit.HouseName);
  door::SendEmptyLine(s);
  door::ShowTimeLeft(s);
  std::string letter = door::AskLetter(s, Color::kBlue, "In The Yard Command? ");
  const YardCommandRow* command = street::FindCommand<YardCommandRow>(kYardCommands, letter);
  if (command == nullptr) {
    // A bare Enter only shows the yard again, without the hint.
    if (!letter.empty()) door::SendLine(s, Color::kCyan, "Type (H) or (?) if you need a list of commands.");
    return std::nullopt;
  }
  if (command->act) {
    if (RefuseAct(g, visit)) return std::nullopt;
    // Nobody's house: there is no owner's record to act on.
    if (visit.OwnerNumber == 0) return EmptyLotAnswer(g);
    // The turn is taken before the act runs, so an act that fails, such as a blast with too few
    // grenades, still costs it. Refusals and ownerless houses have returned by now and cost
    // nothing.
    g.Player.TurnsLeft -= 1;
  }
  return command->run(g, visit);
}

}  // namespace

HouseVisit LoadHouseVisit(street::Game& g, int house_number) {
  records::RecordFile houses = records::OpenHousesFile(g.io, g.NetworkMode);
  records::RecordFile players = records::OpenPlayerFile(g.io, g.NetworkMode);
  records::HouseView house = records::ReadHouse(houses, players, house_number);
  HouseVisit visit;
  visit.HouseNumber = house_number;
  visit.HouseName = house.Name;
  visit.Lines = house.Graffiti;
  // Without an owner the defaults stand: number 0, "Nobody", kind 0 and no cash. Number 0 is what
  // makes YardCommand turn the acts away.
  if (!house.Owned) return visit;
  visit.OwnerNumber = house.Owner;
  visit.OwnerName = house.OwnerName;
  visit.HouseKind = static_cast<int>(house.HouseType);
  visit.OwnerAlarm = house.HasAlarm;
  visit.OwnerCash = house.Cash;
  visit.OwnerFurniture = static_cast<int>(house.FurnitureType);
  return visit;
}

Next VisitSuburbs(street::Game& g) {
  door::Session& s = g.session;
  street::PlaceGreeting(g, true);
  door::NewScreen(s);
  int count = ListHouses(g);
  if (count == 0) return Next::kStreetPrompt;
  door::SendEmptyLine(s);
  door::ShowTimeLeft(s);
  std::string answer = door::AskWithDefault(s, Color::kBlue, "Enter which house ", "=none? ");
  double chosen = records::LeadingNumber(records::WholeNumberAnswer(answer));
  // The range is checked on the double before the cast, since converting a number too large for an
  // int is undefined.
  if (chosen <= 0 || chosen > count) return Next::kStreetTop;
  HouseVisit visit = LoadHouseVisit(g, static_cast<int>(chosen));
  door::NewScreen(s);
  // The visit is loaded once, before the loop, so each pass works on the same snapshot.
  for (;;) {
    if (std::optional<Next> next = YardCommand(g, visit)) return *next;
  }
}

}  // namespace scenes
