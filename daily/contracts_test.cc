/*
 * Checks how contract records are decoded and what each mercenary steals. The tables give
 * ListRandom one chosen fraction per case, which makes each amount exact, and a seeded generator
 * then shows that fixed and drawn amounts both turn up.
 */
#include "daily/contracts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/failure.h"
#include "platform/seeded_random.h"
#include "tests/fakes.h"

namespace daily {
namespace {

using testing_support::ListRandom;

TEST(DecodeContract, ReadsLittleEndianNumbersAndTheDigit) {
  struct Case {
    // Zero bytes would end a plain C string, hence the explicit length of 5. The digit is a
    // literal of its own because a hex escape would swallow it. 2c 01 is 0x012c, or 300, and ff ff
    // gives -1 because the numbers are signed.
    std::string bytes;
    int victim, hirer;
    char digit;
  } cases[] = {
      {std::string("\x03\x00\x01\x00" "2", 5), 3, 1, '2'},
      {std::string("\x2c\x01\xe8\x03" "5", 5), 300, 1000, '5'},
      {std::string("\xff\xff\x00\x80" "9", 5), -1, -32768, '9'},
  };
  for (const Case& c : cases) {
    Contract contract = DecodeContract(c.bytes);
    EXPECT_EQ(contract.victim, c.victim);
    EXPECT_EQ(contract.hirer, c.hirer);
    EXPECT_EQ(contract.mercenary, c.digit);
  }
}

TEST(MercenaryNumber, OnlyTheDigitsOneToFive) {
  const std::pair<char, int> cases[] = {{'1', 1}, {'3', 3}, {'5', 5}, {'0', 0}, {'6', 0}, {' ', 0}, {'\0', 0}};
  for (auto [digit, number] : cases) EXPECT_EQ(MercenaryNumber(digit), number) << digit;
}

TEST(StolenAmount, DrawAboveTheFloorElseTheFixedAmount) {
  struct Case {
    int mercenary;
    // The amounts fit fraction * (span + 1) rounded down: for mercenary 2, 0.5 * 40001 gives
    // 20000, so he gets the fixed 25000.
    double fraction;
    int amount;
  } cases[] = {
      {1, 0.0, 0},                   // mercenary 1 can steal nothing
      {1, 0.99999, 20000},
      {1, 0.5, 10000},
      {2, 0.5, 25000},               // draw 20000 is not above the floor
      {2, 20001.5 / 40001, 20001},
      {2, 0.99999, 40000},
      {3, 0.25, 60000},
      {3, 0.75, 60000},              // draw 60000
      {3, 0.9, 72000},
      {4, 0.1, 110000},
      {4, 0.999999, 160000},
      {5, 0.4, 250000},
      {5, 0.6, 192000},
  };
  for (const Case& c : cases) {
    ListRandom random({c.fraction});
    EXPECT_EQ(StolenAmount(c.mercenary, random), c.amount) << c.mercenary << " " << c.fraction;
  }
}

TEST(StolenAmount, MercenaryTwoWithAFixedSeedTakesBothForms) {
  platform::SeededRandom random(19901224);
  int fixed = 0, drawn = 0;
  for (int i = 0; i < 2000; ++i) {
    int amount = StolenAmount(2, random);
    // A draw of exactly 25000 is counted as fixed too, since the amount alone cannot tell them
    // apart.
    if (amount == 25000) {
      ++fixed;
    } else {
      ASSERT_GE(amount, 20001);
      ASSERT_LE(amount, 40000);
      ++drawn;
    }
  }
  EXPECT_GT(fixed, 0);
  EXPECT_GT(drawn, 0);
}

TEST(StolenAmount, RefusesAnUnknownMercenary) {
  ListRandom random({0.5});
  // 0 is what MercenaryNumber gives for a bad digit; it must throw before it can index the table
  // at -1.
  EXPECT_THROW(StolenAmount(0, random), platform::Failure);
  EXPECT_THROW(StolenAmount(6, random), platform::Failure);
}

}  // namespace
}  // namespace daily
