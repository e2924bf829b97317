#pragma once

#include <string_view>

#include "street/game.h"

namespace commerce {

// The most a player of `level` (0 to 5) may borrow.
float BorrowLimit(int level);

// One borrowing ("b") or paying back ("p") of `amount` (above 0) on the
// player's Cash, LoanOwed and LoanDaysLeft as his record holds them, written
// at once, with the refusal (if any) and then the green line stating the
// debt as it now stands. A loan is the whole part of 1.5 times the amount,
// due in 7 daily runs; paying more than is owed takes the whole amount.
void LoanDeal(street::Game& g, std::string_view letter, double amount, float max_borrow);

}  // namespace commerce
