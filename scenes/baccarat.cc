/*
 * Decides the opponent's third card and works out the money around a baccarat round. The functions
 * keep no state between calls: SettleRound and ForcedLoan change the Stakes or Loan they are
 * given, and the stake returned by ForcedLoan is left for the caller to store.
 */
#include "scenes/baccarat.h"

#include <cmath>

namespace scenes {
namespace {

// One row of the third-card rule: the first row that holds decides.
struct ThirdCardRule {
  bool (*holds)(int o, int p, int s);
  ThirdCard result;
};

// The order matters. A tie at a stop card below 9 is declined by the second row before the third
// could take it, yet 9 against 9 with stop card 9 must reach the third row before the one for o ==
// 9.
constexpr ThirdCardRule kThirdCardRules[] = {
    {[](int o, int p, int) { return o > p; }, ThirdCard::kDeclines},
    {[](int o, int, int s) { return o >= s && s < 9; }, ThirdCard::kDeclines},
    {[](int o, int p, int s) { return o == p && o <= s; }, ThirdCard::kTakes},
    {[](int o, int p, int s) { return o == p && o > s; }, ThirdCard::kDeclines},
    {[](int o, int, int) { return o == 9; }, ThirdCard::kDeclines},
    {[](int o, int, int s) { return s > o && s < 9; }, ThirdCard::kTakes},
    {[](int o, int p, int s) { return s == 9 && o < p; }, ThirdCard::kTakes},
};

constexpr float kDealerMultiple = 10;
constexpr float kDealerFloor = 1000;
constexpr float kLoanInterest = 1.5f;
constexpr double kLoanDays = 7;

}  // namespace

ThirdCard OpponentThirdCard(int opponent, int player, int stop_card) {
  for (const ThirdCardRule& rule : kThirdCardRules) {
    if (rule.holds(opponent, player, stop_card)) return rule.result;
  }
  // Every stop card a record can hold meets one of the rows.
  return ThirdCard::kDeclines;
}

std::string SettleRound(int player_total, int opponent_total, float bet, const std::string& opponent_name,
                        Stakes& stakes) {
  if (player_total > opponent_total) {
    stakes.Cash += bet;
    stakes.Money -= bet;
    return "you";
  }
  if (player_total < opponent_total) {
    stakes.Cash -= bet;
    stakes.Money += bet;
    return opponent_name;
  }
  return "no one, it's a tie";
}

float DealerBank(float cash) { return cash <= 0 ? kDealerFloor : kDealerMultiple * cash; }

float ForcedLoan(float cash, Loan& loan) {
  if (cash > 0) return cash;
  // Rounded down to whole units: a MaxLoan of 777 gives 1165.5, booked as 1165.
  float booked = std::floor(loan.MaxLoan * kLoanInterest);
  if (loan.LoanOwed > 0) {
    // An older debt keeps its days left; only a new one starts the count.
    loan.LoanOwed += booked;
  } else {
    loan.LoanOwed = booked;
    loan.LoanDaysLeft = kLoanDays;
  }
  return loan.MaxLoan;
}

}  // namespace scenes
