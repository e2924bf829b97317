/*
 * Serves one choice at the desk: the list of the most wanted, a bribe for a tip, or leaving. For a
 * bribe, the typed offer becomes a number, BribeTip picks the tip and takes the money from the
 * cash of the player's current record, and only then is the answer shown. One choice ends the
 * visit and leads back to the street prompt.
 */
#include "scenes/police_hq.h"

#include "door/input.h"
#include "door/output.h"
#include "door/text_file.h"
#include "records/number_text.h"
#include "street/place_greeting.h"

namespace scenes {
namespace {

using door::Color;

enum class Test { kAtMost, kBelow, kAbove };

struct TipRow {
  Test test;
  double bound;
  const char* tip;
};

// Every row that holds replaces the tip before it, so the last one wins.
constexpr TipRow kTips[] = {
    {Test::kAtMost, 0, "Nothing"},
    {Test::kBelow, 501, "You're the cheapest crook I've met!"},
    {Test::kAbove, 500, "It's easier to steal from people in the park than from stores!"},
    {Test::kAbove, 1000, "You have to spend as much in grenades as the cost of a house to destroy it."},
    {Test::kAbove, 7500, "Green, purple, blue, orange, clear and eyes."},
    {Test::kAbove, 15000, "Girl scout, old man, rapper, biker, rock star and rich socialite."},
    {Test::kAbove, 27500, "Hood, pickpocket, thief, mugger, con artist and prowler."},
    {Test::kAbove, 35000, "Stroller, jogger, couple making out, moving man and vigilante."},
    {Test::kAbove, 45000, "Little kid, teenage tuff, woman, criminal, pimp and drug dealer."},
    {Test::kAbove, 55000, "Rookie, flatfoot, patrol, homocide detective, sergeant and chief."},
    {Test::kAbove, 65000, "Red ninja, yellow, white, green, violet and blue."},
    {Test::kAbove, 75000, "I hear pawn stores pay good money for police badges!"},
    {Test::kAbove, 85000, "Lab tech, supervisor, VP, president, chairman and owner."},
    {Test::kAbove, 95000, "Roller skater, skateboarder, runner, surfer, bicyclist and hovering."},
    {Test::kAbove, 105000, "There can only be one Crime Lord."},
    {Test::kAbove, 120000, "Boy scout, farmer, cowboy, yuppie, press reporter and street mime."},
    {Test::kAbove, 130000, "Neighbor, cousin, uncle, brother, grandfather and father."},
    {Test::kAbove, 140000, "Teeny Bopper, hippie, cheerleader, businessman, clown, bodybuilder."},
    {Test::kAbove, 150000, "Basketball, lacrosse, football, baseball, tennis and golf."},
    {Test::kAbove, 160000, "Drunkard, mailman, high school, college, turtle and robotic cop."},
    {Test::kAbove, 200000, "If we catch you more than 350 times, we strip you of everything you own."},
    {Test::kAbove, 250000, "The loan sharks always re-possess furniture first, so buy furniture!"},
    {Test::kAbove, 300000, "Easy way to lower a person's rank: beat him in baccarat and make him borrow $!"},
    {Test::kAbove, 320000, "Thanks! I'm a rich man now, and I can retire!"},
};

constexpr char kTooPoor[] = "I know that you're not rich enough to pay me that!";
constexpr char kMostWanted[] = "TENMOST";

bool Holds(const TipRow& row, double bribe) {
  switch (row.test) {
    case Test::kAtMost:
      return bribe <= row.bound;
    case Test::kBelow:
      return bribe < row.bound;
    case Test::kAbove:
      return bribe > row.bound;
  }
  // Reached only by a value outside the enumeration, as the cases cover all three tests.
  return false;
}

void Bribe(street::Game& g) {
  door::Session& s = g.session;
  std::string typed = door::Ask(s, Color::kCyan, "How much ya willin' ta offer, son? ");
  double offered = records::LeadingNumber(records::WholeNumberAnswer(typed));
  // Paid from the cash his record holds now, and written at once.
  BribeAnswer answer;
  // `answer` is filled inside the callback because the cash to test against is that of the record
  // passed in; it is read after the call.
  street::WithCurrentRecord(g, [&](records::PlayerRecord& p) {
    answer = BribeTip(offered, p.Cash);
    return true;
  });
  if (answer.Bribe > 0) {
    // NoSpaces sets the figure right against the "$" and the comma.
    door::SendLine(s, Color::kYellow,
                   "For $" + records::NoSpaces(records::NumberText(answer.Bribe)) + ", I'll tell you this:");
    door::SendEmptyLine(s);
    door::SendLine(s, Color::kRed, answer.Tip);
  } else {
    door::SendLine(s, Color::kYellow, "Why, I have a good mind to arrest you, you crook!");
  }
}

}  // namespace

BribeAnswer BribeTip(double bribe, float& cash) {
  BribeAnswer answer{"", bribe};
  // The rows are all tried and later ones overwrite. An offer of 1200 passes above 500 and above
  // 1000 but not above 7500, so the grenade tip stays; 500 meets only the below-501 row.
  for (const TipRow& row : kTips) {
    if (!Holds(row, answer.Bribe)) continue;
    answer.Tip = row.tip;
    // Lifts a negative offer to 0, which keeps the subtraction below from adding to the cash. The
    // below-501 row then sets the tip once more, but Bribe shows its arrest line instead, as it
    // tests for an amount above 0.
    if (row.test == Test::kAtMost) answer.Bribe = 0;
  }
  // An offer of the whole cash is accepted and leaves 0.
  if (cash - answer.Bribe >= 0) {
    cash -= static_cast<float>(answer.Bribe);
  } else {
    // Nothing is paid, but answer.Bribe keeps the offer, so Bribe still prints its "For $" line
    // and then this refusal in place of a tip.
    answer.Tip = kTooPoor;
  }
  return answer;
}

street::Next VisitPoliceHq(street::Game& g) {
  door::Session& s = g.session;
  street::PlaceGreeting(g, true);
  door::NewScreen(s);
  door::SendLine(s, Color::kRed, "\"What do you want?\", snarls a desk Sergeant.");
  door::SendEmptyLine(s);
  door::SendText(s, Color::kGreen, "B)");
  door::SendText(s, Color::kWhite, "ribe Sergeant for clues, or ");
  door::SendText(s, Color::kYellow, "R)");
  std::string choice = door::FirstLetter(door::AskWithDefault(s, Color::kWhite, "ead most wanted list ", "=leave? "));
  // An answer that starts with neither letter does nothing and leaves.
  if (choice == "r") {
    door::ShowFile(s, kMostWanted, false);
  } else if (choice == "b") {
    Bribe(g);
  }
  return street::Next::kStreetPrompt;
}

}  // namespace scenes
