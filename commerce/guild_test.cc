/*
 * Tests the guild from its parts up to the whole visit: the price rule, the choice of victim, the
 * bytes of the contract file, and then the dialogue. Scripted random draws make victims and
 * remarks predictable. The later tests break a visit off, make a write fail or change the caller's
 * stored cash between two answers, to show that money and contract go together.
 */
#include "commerce/guild.h"

#include <gtest/gtest.h>

#include "commerce/commerce_fixture.h"
#include "commerce/places.h"
#include "platform/failure.h"
#include "street/street_fixture.h"
#include "tests/fakes.h"
#include "tests/faulty_data_io.h"

namespace commerce {
namespace {

using street::StreetFixture;
using testing_support::Draw;
using testing_support::ListRandom;


// Tests each price at its exact amount and at one less, where the cash must stay untouched.
TEST(GuildTest, PayMercenaryTakesThePriceOnlyWhenCashCoversIt) {
  const float prices[] = {5000, 10000, 20000, 40000, 80000};
  for (int m = 1; m <= kMercenaryCount; ++m) {
    float price = prices[m - 1];
    float cash = price;
    EXPECT_EQ(PayMercenary(cash, m), Payment::kPaid) << m;
    EXPECT_EQ(cash, 0);
    cash = price - 1;
    EXPECT_EQ(PayMercenary(cash, m), Payment::kNotEnoughCash) << m;
    EXPECT_EQ(cash, price - 1);
  }
}

TEST(GuildTest, ChooseVictimTakesANamedRecordOrDrawsOne) {
  // "1.5" and "2.5" both name 2, since a half goes to the even number. "0.5" rounds to 0 and "3.4"
  // is above the count of 3, so both are drawn at random.
  struct Case {
    const char* answer;
    int list_count;
    int victim;  // 0: drawn
  } cases[] = {
      {"2.6", 3, 3}, {"2.4", 3, 2}, {"3", 3, 3},    {"1", 1, 1},   {"1.5", 3, 2},  {"2.5", 3, 2},
      {"0.3", 3, 0}, {"0.5", 3, 0}, {"0", 3, 0},    {"", 3, 0},    {"-2", 3, 0},   {"4", 3, 0},
      {"3.4", 3, 0}, {"x", 3, 0},   {"1e2", 3, 1},  // plain digits: "1e2" is 1
  };
  for (const Case& c : cases) {
    // Draws of 0 are taken again: the second draw, 2, is the victim.
    ListRandom draws({Draw(0, c.list_count), Draw(0, c.list_count), Draw(2, c.list_count)});
    // A case marked 0 must skip the two zeros in the list of draws and take the 2.
    int expected = c.victim != 0 ? c.victim : 2;
    EXPECT_EQ(ChooseVictim(c.answer, c.list_count, draws), expected) << c.answer;
  }
}

// The draw can give only 0 or 1 here, and 0 is taken again, so 1 is the one possible result.
TEST(GuildTest, WithOnePlayerTheDrawAlwaysNamesTheHirer) {
  platform::SeededRandom seeded(11);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(ChooseVictim("", 1, seeded), 1);
}

TEST(GuildTest, ContractsAreAppendedInOrderWithAMercenarysRemark) {
  StreetFixture f;
  f.g.PlayerNo = 2;
  // The first contract names its victim and uses one draw, remark 0. The second has an empty
  // answer and uses two: victim 3, then remark 10, the last in the list.
  ListRandom draws({Draw(0, 10), Draw(3, 5), Draw(10, 10)});
  f.s.random = &draws;
  EXPECT_EQ(AddContract(f.g, "1", 5, 3), "Sure thing, boss!");
  EXPECT_EQ(AddContract(f.g, "", 5, 5), "No sweat, this should be an easy job.");
  // Each contract takes 5 bytes: victim and hirer as two bytes each, low byte first, then the
  // digit. The length is given because the text contains zero bytes, and the literals are split so
  // that the digit is not read as part of the hex escape before it.
  EXPECT_EQ(f.remote.dir.Read("JUMPLIST"), std::string("\x01\x00\x02\x00" "3" "\x03\x00\x02\x00" "5", 10));
}

TEST(GuildTest, AContractGoesAfterOnesAnotherNodeAppendedMeanwhile) {
  StreetFixture f;
  f.g.PlayerNo = 1;
  f.g.NetworkMode = true;
  // One whole record of 5 bytes is followed by 2 stray ones. The new contract must start at byte 5
  // and take their place, which makes 10 bytes in all.
  f.remote.dir.Write("JUMPLIST", std::string("\x02\x00\x07\x00" "1", 5) + "xy");  // a torn record at the end
  AddContract(f.g, "2", 2, 4);
  EXPECT_EQ(f.remote.dir.Read("JUMPLIST"), std::string("\x02\x00\x07\x00" "1" "\x02\x00\x01\x00" "4", 10));
}

constexpr int kGuild = 9;

std::string HirePrompt(const std::string& typed) {
  return "Hire which mercenary [1-5] " + kEnter + "=none? #" + typed + "\r\n";
}

// The user list of the two players JOHN Smith and Jane Roe, both Thugs.
std::string TwoPlayersList() {
  // The dots fill up to a common column: "Jane Roe" is two characters shorter than "JOHN Smith"
  // and gets 24 dots instead of 22.
  return kClear + kRule + "\r\n" + street::Centre(30) + "List of Users and their Levels\r\n" + kRule + "\r\n" +
         "    1. JOHN Smith " + std::string(22, '.') + " Level: Thug (0)\r\n" + "    2. Jane Roe " +
         std::string(24, '.') + " Level: Thug (0)\r\n" + "\r\n";
}

// Adds Jane Roe as record 2 behind the caller's own record, so that there is somebody else to
// name. The data access can be replaced, which the test with a failing write needs.
struct GuildFixture : CommerceFixture {
  explicit GuildFixture(platform::DataIo& io = platform::SystemDataIo()) : CommerceFixture(kGuild, io) {
    remote.dir.Write("SKULUSER", remote.dir.Read("SKULUSER") + street::StoredPlayer("Jane", "Roe"));
  }
};

TEST(GuildTest, TheVisitHiresStoresTheContractAndSavesThePayment) {
  GuildFixture f;
  f.g.Player.Cash = 20000;
  // The victim is named, so the single draw is for the remark: index 6 is "Your wish is my
  // command."
  ListRandom draws({Draw(6, 10)});
  f.s.random = &draws;
  // "3.7" counts as mercenary 3, whose price of 20000 uses up the cash.
  f.Type("3.7\r2\r");
  EXPECT_EQ(VisitGuild(f.g), street::Next::kStreetPrompt);
  EXPECT_EQ(f.Sent(), kClear + HirePrompt("3.7") + TwoPlayersList() + "Who'll be my victim " + kEnter +
                          "=random? #2\r\nYour wish is my command.\r\n");
  EXPECT_EQ(f.remote.dir.Read("JUMPLIST"), std::string("\x02\x00\x01\x00" "3", 5));
  EXPECT_EQ(f.g.Player.Cash, 0);
  EXPECT_EQ(f.Stored().Cash, 0);
  // Saving the payment must not disturb the other player's record.
  EXPECT_EQ(f.Stored(2).FirstName, "Jane           ");
}

TEST(GuildTest, ANumberOutsideOneToFiveOrTooLittleCashHiresNobody) {
  // Numbers outside 1 to 5 and an empty answer end without a message. 4999.5 is half a dollar
  // short of 5000 and is refused, so the cash is not rounded.
  struct Case {
    const char* typed;
    float cash;
    const char* said;
  } cases[] = {
      {"0", 1e6f, ""},
      {"6", 1e6f, ""},
      {"", 1e6f, ""},
      {"-3", 1e6f, ""},
      {"5", 79999, "You can't afford a mercenary of that caliber, thief!\r\n"},
      {"1", 4999.5f, "You can't afford a mercenary of that caliber, thief!\r\n"},
  };
  for (const Case& c : cases) {
    GuildFixture f;
    f.g.Player.Cash = c.cash;
    f.Type(std::string(c.typed) + "\r");
    EXPECT_EQ(VisitGuild(f.g), street::Next::kStreetPrompt);
    EXPECT_EQ(f.Sent(), kClear + HirePrompt(c.typed) + c.said) << c.typed;
    EXPECT_EQ(f.g.Player.Cash, c.cash);
    EXPECT_FALSE(f.remote.dir.Exists("JUMPLIST"));
  }
}

// Mercenary 2 costs 10000, so 20000 passes the first test and the victim question is reached. The
// line drops there, after a test that worked on a copy of the cash.
TEST(GuildTest, ACallerWhoLeavesBeforeNamingTheVictimHasPaidNothing) {
  GuildFixture f;
  f.ArriveWith(20000);
  f.remote.line.HangUpWhenDone();
  f.Type("2\r");
  EXPECT_TRUE(f.Ends([&] { VisitGuild(f.g); }));
  EXPECT_EQ(f.g.Player.Cash, 20000);
  EXPECT_EQ(f.remote.dir.Read("JUMPLIST"), "");
  EXPECT_EQ(f.Stored().Cash, 20000);
}

TEST(GuildTest, AContractThatCannotBeStoredIsNotPaidFor) {
  testing_support::FaultyDataIo io(platform::SystemDataIo());
  GuildFixture f(io);
  f.ArriveWith(20000);
  f.Type("3\r");
  // The contract is the first thing written once the victim is named.
  f.Meanwhile([&] {
    // The victim is typed and the fault armed only once the guild is waiting for that answer, so
    // the first write to fail is the contract's.
    f.Type("2\r");
    io.FailCall(testing_support::FaultyDataIo::Call::kWrite, 1, testing_support::FaultyDataIo::Fault::kNoSpace);
  });
  // The failure leaves VisitGuild as an exception, and the cash must still be 20000 both in memory
  // and in the file.
  EXPECT_THROW(VisitGuild(f.g), platform::Failure);
  EXPECT_EQ(f.remote.dir.Read("JUMPLIST"), "");
  EXPECT_EQ(f.g.Player.Cash, 20000);
  EXPECT_EQ(f.Stored().Cash, 20000);
}

// Another node robs the caller while he stands in the guild: the price is
// checked against what his record holds when he chooses and again when he
// names the victim, and what he is shown and pays is that.
TEST(GuildTest, ThePriceIsCheckedAgainstTheCashHisRecordHoldsAtEachStep) {
  // Mercenary 3 costs 20000, so being robbed down to 19999 is just enough to be refused. Arriving
  // with 30000 and being robbed down to 25000 still pays and leaves 5000.
  struct Case {
    const char* what;
    float arrived;
    float robbed_to_before_choice;  // 0: not robbed then
    float robbed_to_before_victim;  // 0: not robbed then
    bool hired;
    float left;
  } cases[] = {
      {"not robbed", 20000, 0, 0, true, 0},
      {"robbed before he chooses", 20000, 19999, 0, false, 19999},
      {"robbed while he names the victim", 20000, 0, 19999, false, 19999},
      {"robbed of part, enough left", 30000, 0, 25000, true, 5000},
  };
  for (const Case& c : cases) {
    GuildFixture f;
    f.ArriveWith(c.arrived);
    if (c.robbed_to_before_choice > 0) f.StoreCash(c.robbed_to_before_choice);
    ListRandom draws({Draw(6, 10)});
    f.s.random = &draws;
    f.Type("3\r");
    f.Meanwhile([&] {
      if (c.robbed_to_before_victim > 0) f.StoreCash(c.robbed_to_before_victim);
      f.Type("2\r");
    });
    EXPECT_EQ(VisitGuild(f.g), street::Next::kStreetPrompt);
    std::string refusal = "You can't afford a mercenary of that caliber, thief!\r\n";
    // A robbery before the choice is noticed at the first test, so neither the user list nor the
    // victim question appears. A later one is noticed only after the victim has been named.
    if (c.robbed_to_before_choice > 0) {
      EXPECT_EQ(f.Sent(), kClear + HirePrompt("3") + refusal) << c.what;
    } else {
      EXPECT_EQ(f.Sent(), kClear + HirePrompt("3") + TwoPlayersList() + "Who'll be my victim " + kEnter +
                              "=random? #2\r\n" + (c.hired ? "Your wish is my command.\r\n" : refusal))
          << c.what;
    }
    // The second refusal comes before AddContract is called, so no contract may be on file for an
    // unpaid hire.
    EXPECT_EQ(f.remote.dir.Read("JUMPLIST"), c.hired ? std::string("\x02\x00\x01\x00" "3", 5) : "") << c.what;
    EXPECT_EQ(f.Stored().Cash, c.left) << c.what;
    EXPECT_EQ(f.g.Player.Cash, c.left) << c.what;
  }
}

}  // namespace
}  // namespace commerce
