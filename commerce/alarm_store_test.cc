#include "commerce/alarm_store.h"

#include <gtest/gtest.h>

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
  for (const Case& c : cases) {
    records::PlayerRecord p;
    p.Cash = c.cash;
    p.HasAlarm = c.had;
    EXPECT_EQ(BuyAlarm(p), c.bought) << c.cash;
    EXPECT_EQ(p.Cash, c.cash_after);
    EXPECT_EQ(p.HasAlarm, c.bought ? "Y" : c.had);
  }
}

}  // namespace
}  // namespace commerce
