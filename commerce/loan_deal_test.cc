/*
 * Checks the limit of each level from 0 to 5 and runs LoanDeal over a table of loans and payments.
 * Each case fills in the player's cash, debt and days, makes one deal, and compares the text sent
 * and the three fields afterwards. Refused deals must leave the fields as they were, while their
 * text still ends with the debt or the farewell.
 */
#include "commerce/loan_deal.h"

#include <gtest/gtest.h>

#include "street/street_fixture.h"

namespace commerce {
namespace {

TEST(LoanDealTest, BorrowLimitByLevel) {
  // Written out again because the table in loan_deal.cc is local to that file; a changed limit has
  // to be changed in both.
  const float limits[] = {5000, 15000, 40000, 100000, 250000, 600000};
  for (int level = 0; level <= 5; ++level) EXPECT_EQ(BorrowLimit(level), limits[level]) << level;
}

constexpr char kFarewell[] = "Remember to visit us for all of your borrowing needs!\r\n";

TEST(LoanDealTest, BorrowingAndPayingBack) {
  // cash, owed and days are the record before the deal, and the _after fields what it must hold
  // then. For the exact debt, 8000 - 7500 leaves 500 in cash, and both debt and days drop to 0.
  struct Case {
    const char* what;
    const char* letter;
    double amount;
    float max_borrow;
    float cash, owed;
    double days;
    float cash_after, owed_after;
    double days_after;
    // A std::string, so that a case can join a refusal and kFarewell.
    std::string sent;
  } cases[] = {
      {"a Thug borrows 5000", "b", 5000, 5000, 250, 0, 0, 5250, 7500, 7,
       "You now owe me $ 7500, which must be paid in 7 day(s)!\r\n"},
      {"exactly the limit", "b", 15000, 15000, 0, 0, 0, 15000, 22500, 7,
       "You now owe me $ 22500, which must be paid in 7 day(s)!\r\n"},
      {"one above the limit", "b", 5001, 5000, 250, 0, 0, 250, 0, 0,
       std::string("You aren't qualified for that high of a loan!\r\n") + kFarewell},
      {"the debt's whole part", "b", 3, 5000, 0, 0, 0, 3, 4, 7,
       "You now owe me $ 4, which must be paid in 7 day(s)!\r\n"},
      {"a second loan", "b", 100, 5000, 400, 1500, 3, 400, 1500, 3,
       "You can't borrow any more money until you pay me back!\r\n"
       "You now owe me $ 1500, which must be paid in 3 day(s)!\r\n"},
      {"paying the exact debt", "p", 7500, 5000, 8000, 7500, 4, 500, 0, 0, kFarewell},
      {"paying part", "p", 500, 5000, 8000, 7500, 4, 7500, 7000, 4,
       "You now owe me $ 7000, which must be paid in 4 day(s)!\r\n"},
      {"paying more than is owed", "p", 9000, 5000, 9000, 7500, 2, 0, 0, 0, kFarewell},
      {"paying more than the cash", "p", 100, 5000, 99, 1500, 6, 99, 1500, 6,
       "You can't afford to pay me that much, thief!\r\n"
       "You now owe me $ 1500, which must be paid in 6 day(s)!\r\n"},
      {"paying while owing nothing", "p", 100, 5000, 500, 0, 0, 500, 0, 0,
       std::string("You don't owe me any money, thief! Lucky I'm so honest, heh, heh.\r\n") + kFarewell},
      {"a huge amount typed", "b", 1e300, 600000, 10, 0, 0, 10, 0, 0,
       std::string("You aren't qualified for that high of a loan!\r\n") + kFarewell},
      {"a huge payment typed", "p", 1e300, 600000, 10, 50, 7, 10, 50, 7,
       "You can't afford to pay me that much, thief!\r\n"
       "You now owe me $ 50, which must be paid in 7 day(s)!\r\n"},
  };
  for (const Case& c : cases) {
    // A new fixture for each case keeps the text sent and the record of one deal out of the next.
    street::StreetFixture f;
    // A reference, so the checks below read what LoanDeal left in g.Player.
    records::PlayerRecord& p = f.g.Player;
    p.Cash = c.cash;
    p.LoanOwed = c.owed;
    p.LoanDaysLeft = c.days;
    LoanDeal(f.g, c.letter, c.amount, c.max_borrow);
    EXPECT_EQ(f.Sent(), c.sent) << c.what;
    // Exact comparison works for these floats: the expected values are whole numbers small enough
    // for a float to hold without rounding.
    EXPECT_EQ(p.Cash, c.cash_after) << c.what;
    EXPECT_EQ(p.LoanOwed, c.owed_after) << c.what;
    EXPECT_EQ(p.LoanDaysLeft, c.days_after) << c.what;
  }
}

}  // namespace
}  // namespace commerce
