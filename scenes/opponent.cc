/*
 * Builds the baccarat opponent, either the house or a stored player, and turns him back into a
 * record after the visit. The record as read stays untouched in Base, so that saving can merge the
 * visit's changes against it.
 */
#include "scenes/opponent.h"

#include "records/player_merge.h"
#include "platform/display_name.h"

namespace scenes {
namespace {

constexpr int kDealerTraits = 5;

// A field without a blank is returned whole, as substr then runs to its end.
std::string FirstWordOf(const std::string& field) { return field.substr(0, field.find(' ')); }

}  // namespace

Opponent DealerOpponent(float bank, platform::Random& random) {
  Opponent dealer;
  dealer.Money = bank;
  int trait = random.WholeUpTo(kDealerTraits);
  // Of the six equally likely draws, 0 and 5 both give 5.
  dealer.Trait = trait == 0 ? kDealerTraits : trait;
  return dealer;
}

Opponent StoredOpponent(int number, const records::PlayerRecord& record) {
  Opponent o;
  o.Number = number;
  o.DisplayName = platform::DisplayName(FirstWordOf(record.FirstName), FirstWordOf(record.LastName));
  o.FirstWord = records::SpaceFree(record.FirstName);
  o.StopCard = static_cast<int>(record.StopCard);
  o.Trait = record.Trait;
  o.loan = {record.MaxLoan, record.LoanOwed, record.LoanDaysLeft};
  // The loan fields must be filled in first, because the forced loan works on them.
  o.Money = ForcedLoan(record.Cash, o.loan);
  o.Base = record;
  return o;
}

records::PlayerRecord OpponentRecord(const Opponent& o) {
  records::PlayerRecord mine = o.Base;
  mine.Cash = o.Money;
  mine.LoanOwed = o.loan.LoanOwed;
  mine.LoanDaysLeft = o.loan.LoanDaysLeft;
  return mine;
}

void SaveOpponent(street::Game& g, const Opponent& o) {
  if (o.Number == 0) return;
  records::RecordFile file = records::OpenPlayerFile(g.io, g.NetworkMode);
  records::WritePlayerMerged(file, o.Number, o.Base, OpponentRecord(o));
  file.Close();
}

}  // namespace scenes
