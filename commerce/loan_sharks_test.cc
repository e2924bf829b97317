/*
 * Plays whole visits to the loan shark through typed keys and compares the complete text sent and
 * the resulting cash and debt. The first test goes through limits, refusals, payments and answers
 * that end the visit early. The second changes the stored record between the two prompts, to show
 * that the deal is judged on the debt at that moment and not on the one shown at the start.
 */
#include <gtest/gtest.h>

#include "commerce/commerce_fixture.h"
#include "commerce/places.h"

namespace commerce {
namespace {

constexpr int kLoanSharks = 12;

// The prompt with the typed answer echoed as it was entered, so a capital B stays capital here
// although the visit accepts it as b.
std::string Menu(const std::string& typed) {
  return "B)orrow money, or P)ay back " + kEnter + "=none? " + typed + "\r\n";
}
std::string AmountPrompt(const std::string& typed) {
  return "How much money " + kEnter + "=nothing? " + typed + "\r\n";
}

TEST(LoanSharksTest, TheLimitOfTheLevelOrTheDebtThenOneDeal) {
  // The player starts with 250 in cash, so borrowing 5000 ends at 5250 and paying 250 ends at 0.
  // The typed 600000.9 counts as 600000 and so just meets the top limit, giving a debt of 900000.
  struct Case {
    int level;
    float owed;
    const char* keys;  // letter, then the amount
    std::string sent;  // after the clear screens
    float cash_after, owed_after;
  } cases[] = {
      {0, 0, "b\r5000\r",
       "You may borrow up to $ 5000\r\n" + Menu("b") + AmountPrompt("5000") +
           "You now owe me $ 7500, which must be paid in 7 day(s)!\r\n",
       5250, 7500},
      {3, 0, "b\r100001\r",
       "You may borrow up to $ 100000\r\n" + Menu("b") + AmountPrompt("100001") +
           "You aren't qualified for that high of a loan!\r\nRemember to visit us for all of your borrowing needs!\r\n",
       250, 0},
      {5, 0, "B\r600000.9\r",
       "You may borrow up to $ 600000\r\n" + Menu("B") + AmountPrompt("600000.9") +
           "You now owe me $ 900000, which must be paid in 7 day(s)!\r\n",
       600250, 900000},
      {0, 300, "p\r250\r",
       "You currently owe $ 300\r\n" + Menu("p") + AmountPrompt("250") +
           "You now owe me $ 50, which must be paid in 5 day(s)!\r\n",
       0, 50},
      {0, 300, "p\r0\r", "You currently owe $ 300\r\n" + Menu("p") + AmountPrompt("0"), 250, 300},
      {0, 300, "p\rall\r", "You currently owe $ 300\r\n" + Menu("p") + AmountPrompt("all"), 250, 300},
      {0, 0, "x\r", "You may borrow up to $ 5000\r\n" + Menu("x"), 250, 0},
  };
  for (const Case& c : cases) {
    CommerceFixture f(kLoanSharks);
    f.g.Level = c.level;
    f.g.Player.LoanOwed = c.owed;
    // A debtor starts with 5 days left, the number the line after a part payment must still show.
    f.g.Player.LoanDaysLeft = c.owed > 0 ? 5 : 0;
    f.Type(c.keys);
    EXPECT_EQ(VisitLoanSharks(f.g), street::Next::kStreetPrompt);
    EXPECT_EQ(f.Sent(), kClear + kClear + c.sent) << c.keys;
    EXPECT_EQ(f.g.Player.Cash, c.cash_after) << c.keys;
    EXPECT_EQ(f.g.Player.LoanOwed, c.owed_after) << c.keys;
  }
}

// While he types the amount, a game at another node makes his character
// borrow: the second loan is refused on the debt his record holds.
TEST(LoanSharksTest, ADebtBookedByAnotherNodeMeanwhileStopsASecondLoan) {
  CommerceFixture f(kLoanSharks);
  f.Type("b\r");
  // The amount is typed only after the debt has been stored, so the visit cannot reach LoanDeal
  // before the other node's change.
  f.Meanwhile([&] {
    records::RecordFile file = records::OpenPlayerFile(f.g.io, false);
    records::UpdatePlayer(file, f.g.PlayerNo, [](records::PlayerRecord& p) {
      p.LoanOwed = 1500;
      p.LoanDaysLeft = 7;
    });
    f.Type("1000\r");
  });
  VisitLoanSharks(f.g);
  EXPECT_EQ(f.Sent(), kClear + kClear + "You may borrow up to $ 5000\r\n" + Menu("b") + AmountPrompt("1000") +
                          "You can't borrow any more money until you pay me back!\r\n"
                          "You now owe me $ 1500, which must be paid in 7 day(s)!\r\n");
  // The cash is the telling check: a loan of 1000, if granted, would also leave a debt of 1500,
  // but would raise the cash to 1250.
  EXPECT_EQ(f.Stored().Cash, 250);
  EXPECT_EQ(f.Stored().LoanOwed, 1500);
}

}  // namespace
}  // namespace commerce
