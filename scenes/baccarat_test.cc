/*
 * Checks the card helpers and the baccarat rules with tables of inputs and expected results. The
 * third-card rule is tested twice, by chosen cases for its rows and by a sweep of every total and
 * stop card from 0 to 9. The money tests compare floats exactly, which works because the amounts
 * chosen have exact float values.
 */
#include "scenes/baccarat.h"

#include <gtest/gtest.h>

#include "scenes/cards.h"
#include "tests/fakes.h"

namespace scenes {
namespace {

using testing_support::Draw;

TEST(CardsTest, FifteenFacesFourSuits) {
  // Indexed by face number, so the order is part of the test. Faces 0 and 2 both count 2, faces 1
  // and 14 both count 1, and the ten and court cards count 0.
  const std::pair<const char*, int> faces[] = {
      {"a deuce of Clubs", 2}, {"a one of Clubs", 1},   {"a two of Clubs", 2},    {"a three of Clubs", 3},
      {"a four of Clubs", 4},  {"a five of Clubs", 5},  {"a six of Clubs", 6},    {"a seven of Clubs", 7},
      {"an eight of Clubs", 8}, {"a nine of Clubs", 9}, {"a ten of Clubs", 0},    {"a Jack of Clubs", 0},
      {"a Queen of Clubs", 0}, {"a King of Clubs", 0},  {"an Ace of Clubs", 1},
  };
  for (int face = 0; face < kFaceCount; ++face) {
    EXPECT_EQ(CardOf(face, 3).Name, faces[face].first);
    EXPECT_EQ(CardOf(face, 3).Value, faces[face].second) << face;
  }
  EXPECT_EQ(CardOf(8, 0).Name, "an eight of Spades");
  EXPECT_EQ(CardOf(8, 1).Name, "an eight of Hearts");
  EXPECT_EQ(CardOf(8, 2).Name, "an eight of Diamonds");
}

TEST(CardsTest, EachCardDrawsItsFaceThenItsSuit) {
  // Draws pair up as face, then suit: 8 and 1 give the eight of Hearts, 14 and 0 the Ace of
  // Spades, 0 and 3 the deuce of Clubs.
  testing_support::ListRandom draws(
      {Draw(8, 14), Draw(1, 3), Draw(14, 14), Draw(0, 3), Draw(0, 14), Draw(3, 3), Draw(13, 14)});
  Hand hand = DealThreeCards(draws);
  EXPECT_EQ(hand[0].Name, "an eight of Hearts");
  EXPECT_EQ(hand[1].Name, "an Ace of Spades");
  EXPECT_EQ(hand[2].Name, "a deuce of Clubs");
  EXPECT_EQ(hand[2].Value, 2);
}

TEST(CardsTest, OnlyTheLastDigitOfATotalCounts) {
  // For example 9 + 8 is 17 and counts as 7, while 9 + 1 is 10 and counts as 0.
  const int cases[][3] = {{9, 8, 7}, {7, 5, 2}, {4, 5, 9}, {0, 0, 0}, {9, 1, 0}, {9, 9, 8}};
  for (const auto& c : cases) EXPECT_EQ(AddCard(c[0], c[1]), c[2]) << c[0] << "+" << c[1];
}

TEST(OpponentThirdCardTest, EachRowOfTheRule) {
  struct Case {
    int o, p, s;
    ThirdCard result;
  } cases[] = {
      {7, 6, 5, ThirdCard::kDeclines},  // ahead
      {5, 3, 9, ThirdCard::kDeclines},  // ahead, even with the Dealer's stop card
      {5, 6, 5, ThirdCard::kDeclines},  // at its stop card
      {8, 9, 2, ThirdCard::kDeclines},  // above its stop card, behind
      {4, 4, 5, ThirdCard::kTakes},     // a tie below the stop card
      {5, 5, 5, ThirdCard::kDeclines},  // a tie at its stop card
      {9, 9, 9, ThirdCard::kTakes},     // the Dealer ties at 9
      {4, 6, 5, ThirdCard::kTakes},     // behind and below its stop card
      {0, 1, 1, ThirdCard::kTakes},
      {3, 8, 9, ThirdCard::kTakes},  // the Dealer behind
      {0, 0, 0, ThirdCard::kDeclines},
  };
  for (const Case& c : cases) EXPECT_EQ(OpponentThirdCard(c.o, c.p, c.s), c.result) << c.o << " " << c.p << " " << c.s;
}

TEST(OpponentThirdCardTest, TakesOnlyWhenNotAheadAndBelowItsStopCardOrWithTheDealers) {
  for (int s = 0; s <= 9; ++s) {
    for (int o = 0; o <= 9; ++o) {
      for (int p = 0; p <= 9; ++p) {
        // States the rule as one expression, independent of the table's row order, so moving or
        // editing a row shows up here. With stop card 9, a total of 9 still takes on a tie, which
        // o < s alone would refuse.
        bool takes = o <= p && (s == 9 || o < s);
        EXPECT_EQ(OpponentThirdCard(o, p, s), takes ? ThirdCard::kTakes : ThirdCard::kDeclines)
            << o << " " << p << " " << s;
      }
    }
  }
}

TEST(SettleRoundTest, TheBetGoesToTheHigherTotal) {
  struct Case {
    int player, opponent;
    const char* winner;
    float cash, money;
  } cases[] = {
      {7, 5, "you", 350, 900},
      {0, 1, "Jane Doe", 150, 1100},
      {6, 6, "no one, it's a tie", 250, 1000},
  };
  for (const Case& c : cases) {
    // Each case starts from fresh stakes of 250 and 1000, so a bet of 100 lost by the player
    // leaves 150 and 1100.
    Stakes stakes{250, 1000};
    EXPECT_EQ(SettleRound(c.player, c.opponent, 100, "Jane Doe", stakes), c.winner);
    EXPECT_EQ(stakes.Cash, c.cash) << c.winner;
    EXPECT_EQ(stakes.Money, c.money) << c.winner;
  }
}

TEST(DealerBankTest, TenTimesTheCashOrAThousand) {
  // Zero and negative cash get the floor, but 0.5 is above zero and gets just 5.
  const float cases[][2] = {{100, 1000}, {0, 1000}, {-20, 1000}, {250, 2500}, {0.5f, 5}, {12345, 123450}};
  for (const auto& c : cases) EXPECT_EQ(DealerBank(c[0]), c[1]) << c[0];
}

TEST(ForcedLoanTest, AnOpponentWithoutCashBorrowsItsMaxLoan) {
  // The rows cover a new debt, an older debt that grows by 1500 and keeps its 3 days, a
  // rounded-down loan, a MaxLoan of zero that still sets seven days, and two opponents with cash
  // whose loans stay untouched.
  struct Case {
    float cash;
    Loan before;
    float stake;
    Loan after;
  } cases[] = {
      {0, {1000, 0, 0}, 1000, {1000, 1500, 7}},
      {0, {1000, 200, 3}, 1000, {1000, 1700, 3}},
      {-40, {777, 0, 0}, 777, {777, 1165, 7}},
      {0, {0, 0, 0}, 0, {0, 0, 7}},
      {0.5f, {1000, 0, 0}, 0.5f, {1000, 0, 0}},
      {300, {500, 200, 2}, 300, {500, 200, 2}},
  };
  for (const Case& c : cases) {
    // Works on a copy, so that c.before still holds the starting values for the messages and the
    // MaxLoan check.
    Loan loan = c.before;
    EXPECT_EQ(ForcedLoan(c.cash, loan), c.stake) << c.cash << " " << c.before.MaxLoan;
    EXPECT_EQ(loan.LoanOwed, c.after.LoanOwed) << c.cash << " " << c.before.MaxLoan;
    EXPECT_EQ(loan.LoanDaysLeft, c.after.LoanDaysLeft) << c.cash << " " << c.before.MaxLoan;
    EXPECT_EQ(loan.MaxLoan, c.before.MaxLoan);
  }
}

}  // namespace
}  // namespace scenes
