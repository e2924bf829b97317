/*
 * Takes the player from one place to another. TravelMenu asks for a destination and then a way,
 * and passes both to MakeTrip, which can also be called directly and so checks its arguments
 * itself. The fare and a mugger's takings change the player's record inside WithCurrentRecord
 * callbacks, while texts are sent after those callbacks return. Place and way numbers start at 1,
 * and 0 from either menu means no trip.
 */
#include "street/travel.h"

#include <cmath>
#include <string>
#include <vector>

#include "door/input.h"
#include "door/output.h"
#include "door/time_check.h"
#include "records/name_tables.h"
#include "records/number_text.h"

namespace street {
namespace {

using door::Color;

// Indexed by way number less one, so the order must match the numbers shown in kWayLines. The
// fares are repeated there as plain text and have to be changed in both.
constexpr Way kWays[kWayCount] = {
    {"Foot", 0, 70, nullptr},
    {"Bus", 15, 55, "You can't even afford the bus, you thief!!"},
    {"Cab", 30, 40, "Get out! Get out of my cab right now, you thief!!"},
    {"Car", 5, 25, "You can't afford gas money, you thief!!"},
    {"Limousine", 50, 10, "Out, out of my limo, buddy! You're not rich enough, thief!!"},
};
// A way number as the player types it, not an index into kWays.
constexpr int kCarWay = 4;

constexpr const char* kWayLines[] = {
    "1. Foot ($0)   2. Bus ($15)   3. Cab ($30)",
    "4. Car ($5 for gas &  if you own your own)",
    "5. Limosuine ($50) - Safest still a chance",
};

// Sent twice in a trip, before and after a possible mugging, so ten dots in all.
constexpr int kDots = 5;

// The refusal of a way the player cannot take, or nothing.
const char* Refusal(const records::PlayerRecord& p, int way) {
  // Asked before the fare, so a player with $1000 and no car hears about the car and not about gas
  // money.
  if (way == kCarWay && p.CarType == 0) return "You don't own a car! Get a car first, thief!!!";
  const Way& chosen = kWays[way - 1];
  // The exact fare is enough: $15 pays for the bus. On foot the refusal is null, which callers
  // read as accepted.
  return p.Cash < chosen.cost ? chosen.refusal : nullptr;
}

std::string Pad(int n) { return n < 10 ? " " : ""; }

// The dots fill what the name leaves: "Casino" has 6 letters and gets 25.
constexpr std::size_t kLeftColumn = 31;  // a left name and its dots

// Even indexes are the left column and leave the line open; odd ones are the right column and end
// it.
void SendPlaceEntry(door::Session& s, const std::vector<std::string>& names, std::size_t at) {
  int number = static_cast<int>(at) + 1;
  std::string entry = Pad(number) + std::to_string(number) + ". The " + names[at];
  if (at % 2 == 1) {
    door::SendLine(s, Color::kCyan, entry);
  } else if (at + 1 == names.size()) {
    door::SendLine(s, Color::kYellow, "    " + entry);
  } else {
    door::SendText(s, Color::kYellow, "    " + entry + "  ");
    // The sizes are unsigned, so a name longer than the column would wrap to a huge count; it gets
    // one dot instead.
    std::size_t dots = names[at].size() < kLeftColumn ? kLeftColumn - names[at].size() : 1;
    door::SendText(s, Color::kMagenta, std::string(dots, '.') + "  ");
  }
}

// The destination picked in the first menu, or 0 to stay.
int AskDestination(Game& g) {
  door::Session& s = g.session;
  door::NewScreen(s);
  door::SendCentered(s, Color::kWhite, "Places to go! People to see! Houses to vandalize! People to steal from!");
  door::SendRule(s);
  door::SendEmptyLine(s);
  std::vector<std::string> names;
  for (int place = 1; place <= records::kPlaceCount; ++place) names.push_back(records::PlaceName(place));
  SendPlaceMenu(s, names);
  door::SendRule(s);
  door::SendEmptyLine(s);
  door::ShowTimeLeft(s);
  std::string answer =
      records::CutAmountAnswer(door::AskWithDefault(s, Color::kRed, "Which location to go to ", "=stay here? "));
  double value = records::LeadingNumber(answer);
  // The range is tested on the number as typed, before it is rounded down.
  if (answer.empty() || value <= 0 || value > records::kPlaceCount || value == g.Player.Location) return 0;
  // A fraction below 1 comes out as 0, which names no place: stay.
  return static_cast<int>(std::floor(value));
}

// The way picked in the second menu, or 0 to stay.
int AskWay(Game& g, int destination) {
  door::Session& s = g.session;
  door::NewScreen(s);
  door::SendCentered(s, Color::kWhite,
                     "Travel to the " + records::PlaceName(destination) + " by: #s in () is cost per trip!");
  door::SendRule(s);
  door::SendEmptyLine(s);
  for (const char* line : kWayLines) door::SendCentered(s, Color::kCyan, line);
  door::SendRule(s);
  door::SendEmptyLine(s);
  door::ShowTimeLeft(s);
  std::string letter = door::FirstLetter(door::AskWithDefault(s, Color::kYellow, "Travel using ", "=stay here? "));
  double value = records::LeadingNumber(letter);
  if (letter.empty() || value <= 0 || value > kWayCount) return 0;
  return static_cast<int>(value);
}

void SendDots(Game& g) {
  for (int i = 0; i < kDots; ++i) {
    door::SendText(g.session, Color::kGreen, ".");
    door::Delay(g.session, g.session.site.DotDelayMs);
  }
}


}  // namespace

// No range check here: `way` must already be 1 to kWayCount, as MakeTrip ensures before its first
// use.
const Way& WayOf(int way) { return kWays[way - 1]; }

void SendPlaceMenu(door::Session& s, const std::vector<std::string>& names) {
  for (std::size_t at = 0; at < names.size(); ++at) SendPlaceEntry(s, names, at);
}

Next TravelMenu(Game& g) {
  int destination = AskDestination(g);
  if (destination < 1) return Next::kStreetTop;
  int way = AskWay(g, destination);
  if (way == 0) return Next::kStreetTop;
  return MakeTrip(g, destination, way);
}

Next MakeTrip(Game& g, int destination, int way) {
  door::Session& s = g.session;
  if (way < 1 || way > kWayCount || !KnownPlace(destination)) return Next::kStreetTop;
  const char* refusal = nullptr;
  // The check and the payment share one callback, so the fare comes out of the same cash that was
  // found sufficient.
  WithCurrentRecord(g, [&](records::PlayerRecord& p) {
    refusal = Refusal(p, way);
    if (refusal == nullptr) p.Cash -= WayOf(way).cost;
    return true;
  });
  if (refusal != nullptr) {
    door::SendLine(s, Color::kRed, refusal);
    door::PauseForEnter(s);
    return Next::kStreetTop;
  }
  records::PlayerRecord& p = g.Player;
  int roll = s.random->WholeUpTo(100);
  // The lowest draw counts as the highest, which leaves rolls starting at 1. A chance of 0 or less
  // can then never be met.
  if (roll == 0) roll = 100;
  // Each level takes off two points: on foot at level 5 the chance is 70 - 10 = 60, in the
  // limousine 10 - 10 = 0.
  int chance = WayOf(way).mugging_chance - 2 * g.Level;
  door::SendEmptyLine(s);
  door::SendText(s, Color::kGreen, "Traveling ...");
  SendDots(g);
  if (roll <= chance) Mugging(g);
  SendDots(g);
  door::SendEmptyLine(s);
  door::PauseForEnter(s);
  // Reached only by a trip that was made; the refusals above return before a turn is used.
  p.Location = destination;
  p.TurnsLeft -= 1;
  return Next::kStreetTop;
}

void Mugging(Game& g) {
  door::Session& s = g.session;
  door::SendText(s, Color::kWhite, " You were mugged! ");
  // Another node may have robbed him since he paid the fare: the mugger
  // takes from what he holds now, and it is gone from his record at once.
  std::string taken;
  WithCurrentRecord(g, [&](records::PlayerRecord& p) {
    records::StolenGoods& first = g.Stolen[0];
    // Only the first slot is looked at. Without cash and with that slot empty the player is just
    // beaten, even if later slots hold goods.
    if (p.Cash <= 0 && first.Named()) {
      // The text is built before the slot is reset, since the reset wipes the item's name. "Gold
      // Watch  (hot)" is cut at the double blank to "Gold Watch".
      taken = " They took " + records::CutAt(first.Item, "  ") + "! ";
      first = records::StolenGoods{};
    } else if (p.Cash <= 0) {
      taken = "They just roughed you up! ";
    } else {
      // MuggingAmount lowers p.Cash itself, so nothing is subtracted here.
      float amount = MuggingAmount(p, *s.random);
      taken = " They took $" + records::NoSpaces(records::NumberText(amount)) + "! ";
    }
    return true;
  });
  door::SendText(s, Color::kWhite, taken);
}

float MuggingAmount(records::PlayerRecord& p, platform::Random& random) {
  int percent = random.WholeUpTo(25);
  if (percent == 0) percent = 1;
  // Whole dollars, rounded down: 13 percent of $999 is 129.87 and takes $129. For $3 at 25 percent
  // this gives 0, which the next line raises to $1.
  float amount = std::floor(p.Cash * static_cast<float>(percent) / 100.0f);
  if (amount <= 0) amount = 1;
  p.Cash -= amount;
  return amount;
}

}  // namespace street
