/*
 * Sells the burglar alarm: VisitAlarmStore asks the question and lets BuyAlarm decide on the
 * player's record, and the outcome picks the closing line.
 */
#include "commerce/alarm_store.h"

#include "commerce/places.h"
#include "door/input.h"
#include "street/place_greeting.h"

namespace commerce {

using door::Color;

bool BuyAlarm(records::PlayerRecord& p) {
  // Cash may go down to exactly 0: 75000 buys, while 74999 does not and leaves the record as it
  // was.
  if (p.Cash - kAlarmPrice < 0) return false;
  p.Cash -= kAlarmPrice;
  p.HasAlarm.assign(1, 'Y');  // not = "Y": GCC 12 takes that for an overlapping copy (-Wrestrict)
  return true;
}

street::Next VisitAlarmStore(street::Game& g) {
  door::Session& s = g.session;
  street::PlaceGreeting(g, true);
  door::NewScreen(s);
  door::SendText(s, Color::kWhite, "Would you like to purchase a burglar alarm for ");
  std::string answer = door::AskWithDefault(s, Color::kGreen, "$75,000 ", Color::kWhite, "=no? ");
  // Anything but a first letter y, a bare Enter included, buys nothing.
  if (door::FirstLetter(answer) != "y") return street::Next::kStreetPrompt;
  if (street::WithCurrentRecord(g, BuyAlarm))
    door::SendLine(s, Color::kYellow, "Thank you, sir, I guarantee that you won't be disappointed!");
  else
    door::SendLine(s, Color::kRed, "Come back after you've stolen some money, bud!");
  return street::Next::kStreetPrompt;
}

}  // namespace commerce
