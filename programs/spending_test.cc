// What another node took from the caller while he was on line is gone
// before he spends or is fined or mugged: every act that takes his money
// checks it against his record as it stands, and writes what it took at
// once.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "commerce/commerce_fixture.h"
#include "commerce/places.h"
#include "records/player_merge.h"
#include "records/player_record.h"
#include "scenes/police_hq.h"
#include "street/capture.h"
#include "street/travel.h"
#include "tests/fakes.h"

namespace programs {
namespace {

struct Case {
  const char* place;
  int location;
  std::function<street::Next(street::Game&)> visit;
  const char* keys;
  // Typed once another node has robbed him, while he sits at the last
  // question; with none he was robbed before he came in.
  const char* keys_after_robbery;
  float left;  // the cash the record holds once another node has robbed him
  std::string refusal;
  float owed = 0;  // his debt at the loan sharks
  double turns_left = 35;
};

TEST(SpendingTest, EveryPlaceThatTakesMoneyChecksTheRecordAsItStandsAndShowsTheRealCash) {
  auto cab = [](street::Game& g) { return street::MakeTrip(g, records::kMall, 3); };
  auto caught = [](street::Game& g) { return street::CapturePlayer(g, "guards are"); };
  // A mugger who takes ten percent, of what the caller really holds.
  testing_support::ListRandom ten_percent({testing_support::Draw(10, 25)});
  auto mugged = [&ten_percent](street::Game& g) {
    g.session.random = &ten_percent;
    street::Mugging(g);
    return street::Next::kStreetTop;
  };
  auto mugged_holding_goods = [&mugged](street::Game& g) {
    g.Stolen[0] = {"Gold Watch", 300};
    return mugged(g);
  };
  const std::string too_poor_to_bribe = "I know that you're not rich enough to pay me that!\r\n";
  const std::string too_poor_to_pay_back = "You can't afford to pay me that much, thief!\r\n";
  const Case cases[] = {
      {"alarm", records::kAlarmStore, commerce::VisitAlarmStore, "y\r", "", 100,
       "Come back after you've stolen some money, bud!\r\n"},
      {"alarm, robbed at the question", records::kAlarmStore, commerce::VisitAlarmStore, "", "y\r", 100,
       "Come back after you've stolen some money, bud!\r\n"},
      {"ammunition", records::kAmmoStore, commerce::VisitAmmoStore, "b\r2\r", "", 250,
       "You currently have $ 250\r\nBuy B)ullets, or G)renades ( Enter )=none? b\r\n"
       "How many would you like ( Enter )=none? 2\r\nYou now have 2 bullets!\r\n"},
      {"ammunition refused", records::kAmmoStore, commerce::VisitAmmoStore, "g\r1\r", "", 250,
       "You don't have enough money to buy that many!\r\n"},
      {"ammunition, robbed at the count", records::kAmmoStore, commerce::VisitAmmoStore, "g\r", "1\r", 250,
       "You currently have $ 80000\r\nBuy B)ullets, or G)renades ( Enter )=none? g\r\n"
       "How many would you like ( Enter )=none? 1\r\nYou don't have enough money to buy that many!\r\n"},
      {"cab", records::kCasino, cab, "\r", "", 20, "Get out! Get out of my cab right now, you thief!!\r\n"},
      {"guild", records::kGuild, commerce::VisitGuild, "5\r", "", 100,
       "You can't afford a mercenary of that caliber, thief!\r\n"},
      {"bribe", records::kPoliceHq, scenes::VisitPoliceHq, "b\r5000\r", "", 100, too_poor_to_bribe},
      {"bribe, robbed at the offer", records::kPoliceHq, scenes::VisitPoliceHq, "b\r", "5000\r", 100,
       too_poor_to_bribe},
      {"paying back", records::kLoanSharks, commerce::VisitLoanSharks, "p\r250\r", "", 100,
       "You currently owe $ 300\r\nB)orrow money, or P)ay back ( Enter )=none? p\r\n"
       "How much money ( Enter )=nothing? 250\r\n" + too_poor_to_pay_back,
       300},
      {"paying back, robbed at the amount", records::kLoanSharks, commerce::VisitLoanSharks, "p\r", "250\r", 100,
       too_poor_to_pay_back + "You now owe me $ 300, which must be paid in 5 day(s)!\r\n", 300},
      {"fine paid", records::kMall, caught, "", "", 300, "They fined you $200. \r\n"},
      {"fine beyond the cash", records::kMall, caught, "", "", 100,
       "They fined you $200. Ya didn't have enough money so they took 1 turns.\r\n", 0, 34},
      {"mugging", records::kMall, mugged, "", "", 100, " You were mugged!  They took $10! "},
      {"mugging with nothing left", records::kMall, mugged, "", "", 0, " You were mugged! They just roughed you up! "},
      {"mugging, goods and nothing left", records::kMall, mugged_holding_goods, "", "", 0,
       " You were mugged!  They took Gold Watch! "},
  };
  for (const Case& c : cases) {
    commerce::CommerceFixture f(c.location);
    f.ArriveWith(80000);
    if (c.owed > 0) {
      // The debt he came in with.
      f.g.Player.LoanOwed = c.owed;
      f.g.Player.LoanDaysLeft = 5;
      street::SavePlayerKeepDate(f.g);
    }
    if (*c.keys_after_robbery == '\0') {
      f.StoreCash(c.left);
    } else {
      f.Meanwhile([&] {
        f.StoreCash(c.left);
        f.Type(c.keys_after_robbery);
      });
    }
    f.Type(c.keys);
    c.visit(f.g);
    EXPECT_NE(f.Sent().find(c.refusal), std::string::npos) << c.place << ": " << f.Sent();
    records::PlayerRecord stored = f.Stored();
    EXPECT_GE(stored.Cash, 0) << c.place;
    EXPECT_LE(stored.Cash, c.left) << c.place;
    EXPECT_EQ(f.g.Player.Cash, stored.Cash) << c.place;
    EXPECT_EQ(stored.TurnsLeft, c.turns_left) << c.place;
    EXPECT_EQ(f.g.Player.TurnsLeft, stored.TurnsLeft) << c.place;
    // The save at his next street prompt cannot take it below 0 either.
    street::SavePlayerKeepDate(f.g);
    EXPECT_GE(f.Stored().Cash, 0) << c.place;
  }
}

}  // namespace
}  // namespace programs
