/*
 * Hires out mercenaries: the caller picks one by number, names a victim from the user list, and a
 * contract is appended to a file. VisitGuild leads the dialogue and tests the cash twice, once
 * before the list and once when paying. PayMercenary holds the price rule for both tests, and
 * AddContract turns the victim's answer into a record number through ChooseVictim and then draws a
 * remark. Payment and contract belong to one step, so neither is kept without the other.
 */
#include "commerce/guild.h"

#include <cmath>

#include "commerce/pieces.h"
#include "commerce/places.h"
#include "door/input.h"
#include "platform/failure.h"
#include "records/contract_record.h"
#include "records/number_text.h"
#include "records/player_record.h"
#include "records/record_file.h"
#include "street/standings.h"
#include "street/place_greeting.h"

namespace commerce {
namespace {

enum TrapSite {
  kNoPlayerToRob = 5101,
};

// Mercenary 1 is at index 0, so the number passed to MercenaryPrice must be 1 to 5.
constexpr float kPrices[kMercenaryCount] = {5000, 10000, 20000, 40000, 80000};

constexpr const char* kRemarks[] = {
    "Sure thing, boss!",
    "I'll get him tonight, when it's dark!",
    "He doesn't stand a chance against me!",
    "Can't wait to get my hands on his money!",
    "One good thief deserves another.",
    "This one may be tricky, but I'll try.",
    "Your wish is my command.",
    "I should have charged you higher!",
    "I'll give him a taste of his own medicine!",
    "Hey, how about giving me some more money for luck?",
    "No sweat, this should be an easy job.",
};
constexpr int kRemarkCount = static_cast<int>(std::size(kRemarks));

street::Next CannotAfford(door::Session& s) {
  door::SendLine(s, door::Color::kRed, "You can't afford a mercenary of that caliber, thief!");
  return street::Next::kStreetPrompt;
}

int PlayerCount(street::Game& g) {
  records::RecordFile players = records::OpenPlayerFile(g.io, g.NetworkMode);
  return players.Count();
}

}  // namespace

float MercenaryPrice(int mercenary) { return kPrices[mercenary - 1]; }

Payment PayMercenary(float& cash, int mercenary) {
  float price = MercenaryPrice(mercenary);
  // Cash equal to the price is enough: 5000 - 5000 is 0, not below it.
  if (cash - price < 0) return Payment::kNotEnoughCash;
  cash -= price;
  return Payment::kPaid;
}

int ChooseVictim(std::string_view answer, int list_count, platform::Random& random) {
  double value = records::LeadingNumber(answer);
  // The upper limit is tested before rounding: with 3 players 3.4 is out, although it is nearest
  // to 3. The last test keeps out 0.3, which would round to record 0. Otherwise 2.6 names 3, and
  // 2.5 goes to the even 2.
  if (value > 0 && value <= list_count && std::nearbyint(value) >= 1) return static_cast<int>(std::nearbyint(value));
  // The hirer is a player himself, so the file is never empty here.
  if (list_count < 1) throw platform::Failure(platform::error::kBadValue, kNoPlayerToRob, "no player to rob");
  // WholeUpTo can return 0, which is no player's number, so it is drawn again. With a count of 0
  // this loop would have no end, hence the throw before it.
  int victim = 0;
  while (victim == 0) victim = random.WholeUpTo(list_count);
  return victim;
}

std::string AddContract(street::Game& g, std::string_view victim_answer, int list_count, int mercenary) {
  int victim = ChooseVictim(victim_answer, list_count, *g.session.random);
  records::RecordFile contracts(g.io, records::kContractsFileName, records::kContractRecordLength, g.NetworkMode);
  // The mercenary is stored as a digit character: 3 becomes '3'.
  contracts.Append(records::EncodeContract({victim, g.PlayerNo, static_cast<char>('0' + mercenary)}));
  contracts.Close();
  // The argument is the highest value that may be drawn, so the count less one reaches the last
  // remark.
  return kRemarks[g.session.random->WholeUpTo(kRemarkCount - 1)];
}

street::Next VisitGuild(street::Game& g) {
  door::Session& s = g.session;
  street::PlaceGreeting(g, false);
  SendPieces(s, {{door::Color::kWhite, "Hire which mercenary ["},
                 {door::Color::kBlue, "1"},
                 {door::Color::kWhite, "-"},
                 {door::Color::kBlue, "5"}});
  std::string typed = door::AskWithDefault(s, door::Color::kWhite, "] ", "=none? #");
  double choice = records::LeadingNumber(records::WholeNumberAnswer(typed));
  // Keeps the number within the price table: 5 is below 6 and passes, 0 and 6 leave without a
  // message.
  if (!(choice > 0 && choice < kMercenaryCount + 1)) return street::Next::kStreetPrompt;
  int mercenary = static_cast<int>(choice);
  // The price is checked against the cash as it stands, and checked again
  // once the victim is named: another node may have robbed him meanwhile.
  bool affordable = street::WithCurrentRecord(g, [mercenary](records::PlayerRecord& p) {
    // A copy, so this first test takes no money.
    float cash = p.Cash;
    return PayMercenary(cash, mercenary) == Payment::kPaid;
  });
  if (!affordable) return CannotAfford(s);
  // Counted before the list is shown, and the answer is later judged by this same count.
  int list_count = PlayerCount(g);
  street::UserList(g, true);
  std::string victim = door::AskWithDefault(s, door::Color::kWhite, "Who'll be my victim ", "=random? #");
  // Paid for only once the contract is stored, and written with it.
  std::string remark;
  bool paid = street::WithCurrentRecord(g, [&](records::PlayerRecord& p) {
    // The price comes off the record first, but if AddContract throws, the visit ends there and
    // the lowered cash is not stored.
    if (PayMercenary(p.Cash, mercenary) == Payment::kNotEnoughCash) return false;
    remark = AddContract(g, victim, list_count, mercenary);
    return true;
  });
  if (!paid) return CannotAfford(s);
  door::SendLine(s, door::Color::kYellow, remark);
  return street::Next::kStreetPrompt;
}

}  // namespace commerce
