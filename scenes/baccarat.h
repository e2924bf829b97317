#pragma once

#include <string>

namespace scenes {

// The opponent's answer to a third card.
enum class ThirdCard { kTakes, kDeclines };

// Whether the opponent, holding `opponent` with two cards against the
// player's final `player`, takes a third card with its `stop_card` (0 to 9).
// With 9 (the Dealer's) it takes one whenever it is not ahead; with any other
// when it is not ahead and below its stop card.
ThirdCard OpponentThirdCard(int opponent, int player, int stop_card);

// The money on the table for one round: the player's cash and the
// opponent's stake.
struct Stakes {
  float Cash = 0;
  float Money = 0;
};

// Moves the bet to the higher total and returns the winner as the table
// announces it: "you", `opponent_name`, or "no one, it's a tie" (nothing
// moves).
std::string SettleRound(int player_total, int opponent_total, float bet, const std::string& opponent_name,
                        Stakes& stakes);

// What the house plays with against `cash`: ten times it, or 1000 for a
// player with nothing.
float DealerBank(float cash);

// A stored opponent's loan fields.
struct Loan {
  float MaxLoan = 0;
  float LoanOwed = 0;
  double LoanDaysLeft = 0;
};

// An opponent found with no cash is made to borrow its MaxLoan from the
// sharks at half again in interest: the loan is added to a debt it has, or
// starts one with seven days to repay. Returns the stake it then plays with;
// an opponent with cash keeps it and borrows nothing.
float ForcedLoan(float cash, Loan& loan);

}  // namespace scenes
