/*
 * Plays whole visits to the pawn shop, with typed answers and, where the offers depend on it,
 * listed draws put in place of the session's generator. The helpers build the text of an offer, a
 * sale and a refusal, so each test reads as the sequence of looks the player goes through.
 * Together they follow how the haggle count rises with refusals and empty slots and starts again
 * after a sale.
 */
#include <gtest/gtest.h>

#include "commerce/commerce_fixture.h"
#include "commerce/places.h"
#include "tests/fakes.h"

namespace commerce {
namespace {

using testing_support::Draw;
using testing_support::ListRandom;

constexpr int kPawnShop = 13;


// Ends in two line ends: one closes the typed answer, the other is the empty line the shop sends
// after it.
std::string Offer(const std::string& item, const std::string& offer, const std::string& typed) {
  return "I will buy " + item + " for $ " + offer + ".\r\nDo you wish to sell " + kEnter + "=yes? " + typed +
         "\r\n\r\n";
}
const std::string kDeal = "Great!  We have a deal then!\r\n\r\n";
const std::string kNothingLeft = "\r\nNothing left to sell!\r\n";
std::string Refused(const std::string& remark) { return remark + "\r\n\r\nOk, ok ...\r\n"; }

TEST(PawnShopTest, EmptySlotsLeaveNothingToSell) {
  CommerceFixture f(kPawnShop);
  EXPECT_EQ(VisitPawnShop(f.g), street::Next::kStreetPrompt);
  EXPECT_EQ(f.Sent(), kClear + kClear + kNothingLeft);
}

TEST(PawnShopTest, AnAcceptedOfferPaysExactlyItAndEmptiesTheSlot) {
  CommerceFixture f(kPawnShop);
  // The name is cut at the double space, so the offer speaks of a "Gold watch" only.
  f.g.Stolen[0] = {"Gold watch  (engraved)", 1000};
  f.g.Stolen[1] = {"Old shoe", 0};  // worth nothing: empty
  // Enter alone takes the default, yes; only an answer starting with n refuses.
  f.Type("\r");
  VisitPawnShop(f.g);
  EXPECT_EQ(f.Sent(), kClear + kClear + Offer("Gold watch", "750", "") + kDeal + kNothingLeft);
  // The starting 250 plus the offer of 750.
  EXPECT_EQ(f.g.Player.Cash, 1000);
  // A sold slot is reset to a default StolenGoods, whose name is this word.
  EXPECT_EQ(f.g.Stolen[0].Item, "NOTHING");
  EXPECT_EQ(f.g.Stolen[0].Value, 0);
}

TEST(PawnShopTest, AnItemAfterAnEmptySlotComesAtTheSecondCount) {
  CommerceFixture f(kPawnShop);
  f.g.Stolen[1] = {"Ring", 1000};
  // Count 2: x 50 gives 85 %, remark 0, no throw-out; count 3: x 10 gives
  // 85 % again, remark 1, no throw-out.
  ListRandom draws({Draw(50, 100), Draw(0, 15), Draw(10, 100), Draw(10, 100), Draw(1, 15), Draw(0, 100)});
  f.s.random = &draws;
  f.Type("n\ry\r");
  VisitPawnShop(f.g);
  EXPECT_EQ(f.Sent(), kClear + kClear + Offer("Ring", "850", "n") +
                          Refused("For that price, I could put my kids through thieving school!") +
                          Offer("Ring", "850", "y") + kDeal + kNothingLeft);
  EXPECT_EQ(f.g.Player.Cash, 1100);
}

TEST(PawnShopTest, FiveRefusalsGetThePlayerThrownOutWithTheItemKept) {
  CommerceFixture f(kPawnShop);
  f.g.Stolen[0] = {"Ring", 1000};
  // Zero draws give the poorer offer at each count, 75, 75, 85, 95 and 95 %, and are never above a
  // throw-out threshold, so only the sixth look puts the player out.
  ListRandom zeros({0.0});
  f.s.random = &zeros;
  f.Type("n\rn\rn\rn\rn\r");
  VisitPawnShop(f.g);
  std::string remark = Refused("For that price, I could put my kids through thieving school!");
  EXPECT_EQ(f.Sent(), kClear + kClear + Offer("Ring", "750", "n") + remark + Offer("Ring", "750", "n") + remark +
                          Offer("Ring", "850", "n") + remark + Offer("Ring", "950", "n") + remark +
                          Offer("Ring", "950", "n") + remark + "\r\nOut, out, out of my shop, you crook!\r\n");
  EXPECT_EQ(f.g.Player.Cash, 250);
  EXPECT_EQ(f.g.Stolen[0].Item, "Ring");
  EXPECT_EQ(f.g.Stolen[0].Value, 1000);
}

TEST(PawnShopTest, ASaleStartsTheNextItemAgainAtThreeQuarters) {
  CommerceFixture f(kPawnShop);
  f.g.Stolen[0] = {"Ring", 1000};
  f.g.Stolen[1] = {"Pearls", 100};
  f.g.Stolen[4] = {"Vase", 3};
  ListRandom high({0.99});  // best offers, but no throw-out at count 1
  f.s.random = &high;
  // The third Enter is never asked for: slots 2 and 3 are empty but counted, so the vase in slot 4
  // meets count 3, where the high draw is above 90.
  f.Type("\r\r\r");
  VisitPawnShop(f.g);
  // The vase is looked at on the third count since the pearls' sale.
  EXPECT_EQ(f.Sent(), kClear + kClear + Offer("Ring", "750", "") + kDeal + Offer("Pearls", "75", "") + kDeal +
                          "\r\nOut, out, out of my shop, you crook!\r\n");
}

}  // namespace
}  // namespace commerce
