// What another node took from the caller while he was on line is gone
// before he spends: every place that takes his money checks it against his
// record as it stands, and writes the purchase at once.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "commerce/commerce_fixture.h"
#include "commerce/places.h"
#include "records/player_merge.h"
#include "records/player_record.h"
#include "street/travel.h"

namespace programs {
namespace {

struct Case {
  const char* place;
  int location;
  std::function<street::Next(street::Game&)> visit;
  const char* keys;
  float left;  // the cash the record holds once another node has robbed him
  std::string refusal;
};

TEST(SpendingTest, EveryPlaceThatTakesMoneyChecksTheRecordAsItStandsAndShowsTheRealCash) {
  auto cab = [](street::Game& g) { return street::MakeTrip(g, records::kMall, 3); };
  const Case cases[] = {
      {"alarm", records::kAlarmStore, commerce::VisitAlarmStore, "y\r", 100,
       "Come back after you've stolen some money, bud!\r\n"},
      {"ammunition", records::kAmmoStore, commerce::VisitAmmoStore, "b\r2\r", 250,
       "You currently have $ 250\r\nBuy B)ullets, or G)renades ( Enter )=none? b\r\n"
       "How many would you like ( Enter )=none? 2\r\nYou now have 2 bullets!\r\n"},
      {"ammunition refused", records::kAmmoStore, commerce::VisitAmmoStore, "g\r1\r", 250,
       "You don't have enough money to buy that many!\r\n"},
      {"cab", records::kCasino, cab, "\r", 20, "Get out! Get out of my cab right now, you thief!!\r\n"},
  };
  for (const Case& c : cases) {
    commerce::CommerceFixture f(c.location);
    auto store_cash = [&f](float cash) {
      records::RecordFile file = records::OpenPlayerFile(f.g.io, false);
      records::UpdatePlayer(file, f.g.PlayerNo, [cash](records::PlayerRecord& p) { p.Cash = cash; });
    };
    store_cash(80000);  // what he held when he arrived
    f.g.Player = f.g.PlayerBase = f.Stored();
    store_cash(c.left);  // what another node left him
    f.Type(c.keys);
    c.visit(f.g);
    EXPECT_NE(f.Sent().find(c.refusal), std::string::npos) << c.place << ": " << f.Sent();
    records::PlayerRecord stored = f.Stored();
    EXPECT_GE(stored.Cash, 0) << c.place;
    EXPECT_LE(stored.Cash, c.left) << c.place;
    EXPECT_EQ(f.g.Player.Cash, stored.Cash) << c.place;
  }
}

}  // namespace
}  // namespace programs
