/*
 * Checks the alarm sale twice: BuyAlarm alone on a bare record, then a whole visit with typed
 * answers, comparing the text sent, the Cash and the alarm flag.
 */
#include "commerce/alarm_store.h"

#include <gtest/gtest.h>

#include "commerce/commerce_fixture.h"
#include "commerce/places.h"

namespace commerce {
namespace {

TEST(AlarmStoreTest, TheAlarmCostsSeventyFiveThousandEvenWhenOneIsInstalled) {
  struct Case {
    float cash;
    const char* had;
    bool bought;
    float cash_after;
  } cases[] = {
      {75000, "N", true, 0}, {74999, "N", false, 74999}, {100000, "Y", true, 25000}, {0, "Y", false, 0},
      {-5, "N", false, -5},
  };
  // 100000 with an alarm already fitted still drops to 25000, and a refused sale leaves both Cash
  // and flag alone.
  for (const Case& c : cases) {
    records::PlayerRecord p;
    p.Cash = c.cash;
    p.HasAlarm = c.had;
    EXPECT_EQ(BuyAlarm(p), c.bought) << c.cash;
    EXPECT_EQ(p.Cash, c.cash_after);
    EXPECT_EQ(p.HasAlarm, c.bought ? "Y" : c.had);
  }
}

TEST(AlarmStoreTest, TheVisitAsksOnceAndAnswers) {
  struct Case {
    const char* typed;
    float cash;
    const char* said;
    float cash_after;
  } cases[] = {
      {"y", 75000, "Thank you, sir, I guarantee that you won't be disappointed!\r\n", 0},
      {"Yes please", 80000, "Thank you, sir, I guarantee that you won't be disappointed!\r\n", 5000},
      {"y", 74999, "Come back after you've stolen some money, bud!\r\n", 74999},
      {"n", 80000, "", 80000},
      {"", 80000, "", 80000},
  };
  for (const Case& c : cases) {
    CommerceFixture f(6);
    f.g.Player.Cash = c.cash;
    f.Type(std::string(c.typed) + "\r");
    EXPECT_EQ(VisitAlarmStore(f.g), street::Next::kStreetPrompt);
    // Two clears come first, as the visit greets the place and then opens a new screen.
    EXPECT_EQ(f.Sent(), kClear + kClear + "Would you like to purchase a burglar alarm for $75,000 " + kEnter + "=no? " +
                            c.typed + "\r\n" + c.said)
        << c.typed;
    EXPECT_EQ(f.g.Player.Cash, c.cash_after);
    // A sale is told from the Cash: the price is not 0, so Cash changes exactly when the alarm was
    // bought.
    EXPECT_EQ(f.g.Player.HasAlarm, c.cash_after != c.cash ? "Y" : "N");
  }
}

}  // namespace
}  // namespace commerce
