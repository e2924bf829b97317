/*
 * Checks PawnOffer on its own, with listed draws that fix each outcome and with a seeded generator
 * for the spread of remarks. The listed draws must come in the order PawnOffer takes them: the
 * offer, the remark, the throw-out. Most cases use a value of 1000, so that 85 % reads directly as
 * 850.
 */
#include "commerce/pawn_offer.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/seeded_random.h"
#include "tests/fakes.h"

namespace commerce {
namespace {

using testing_support::Draw;
using testing_support::ListRandom;


TEST(PawnOfferTest, OfferAndThrowOutByHaggleCount) {
  // The draws sit on both sides of each edge: 21 gets the better offer and 20 the poorer, and at
  // count 2 a second draw of 95 lets the player stay while 96 puts him out.
  struct Case {
    int haggle;
    int x, y;  // the offer's and the throw-out's draws, 0 to 100
    float offer;
    bool out;
  } cases[] = {
      {1, 0, 0, 750, false},     {1, 100, 100, 750, false},  // no draw decides the first offer
      {2, 21, 95, 850, false},   {2, 20, 95, 750, false},    {2, 50, 96, 850, true},
      {3, 21, 90, 950, false},   {3, 20, 0, 850, false},     {3, 21, 91, 950, true},
      {4, 21, 85, 1000, false},  {4, 20, 85, 950, false},    {4, 99, 86, 1000, true},
      {5, 21, 80, 1000, false},  {5, 20, 80, 950, false},    {5, 21, 81, 1000, true},
  };
  for (const Case& c : cases) {
    // Count 1 draws only the remark; counts 2 to 5 draw x, the remark, y.
    ListRandom draws = c.haggle == 1 ? ListRandom({Draw(7, 15)})
                                     : ListRandom({Draw(c.x, 100), Draw(7, 15), Draw(c.y, 100)});
    PawnDeal deal = PawnOffer(1000, c.haggle, draws);
    EXPECT_EQ(deal.thrown_out, c.out) << c.haggle << " " << c.x << " " << c.y;
    EXPECT_EQ(deal.offer, c.offer) << c.haggle << " " << c.x << " " << c.y;
    // The remark at index 7 of the sixteen, as drawn above.
    EXPECT_EQ(deal.remark, "Haven't you heard of inflation?");
  }
}

TEST(PawnOfferTest, FromTheSixthLookThePlayerIsOut) {
  // The value is not used, as PawnOffer returns before drawing at these counts.
  ListRandom draws({0.0});
  for (int haggle : {6, 7, 50}) EXPECT_TRUE(PawnOffer(1000, haggle, draws).thrown_out) << haggle;
}

TEST(PawnOfferTest, OffersAreWholeDollarsRoundedDown) {
  ListRandom first({0.0});
  EXPECT_EQ(PawnOffer(3, 1, first).offer, 2);  // 2.25
  ListRandom good({Draw(50, 100), 0.0, 0.0});
  EXPECT_EQ(PawnOffer(19, 3, good).offer, 18);  // 18.05
  ListRandom poor({0.0, 0.0, 0.0});
  // A draw of 0 takes the poorer 75 % at count 2, and 20 * 0.75 is exactly 15.
  EXPECT_EQ(PawnOffer(20, 2, poor).offer, 15);
}

TEST(PawnOfferTest, SeededDrawsGiveEveryRemarkAndOnlyTheTableOffers) {
  platform::SeededRandom seeded(5);
  std::set<std::string> remarks;
  for (int i = 0; i < 2000; ++i) {
    int haggle = 1 + i % 5;
    PawnDeal deal = PawnOffer(1000, haggle, seeded);
    remarks.insert(deal.remark);
    // By haggle count: the poorer and the better offer for 1000, which are the same at count 1.
    const std::set<float> allowed[] = {{750}, {750, 850}, {850, 950}, {950, 1000}, {950, 1000}};
    EXPECT_EQ(allowed[haggle - 1].count(deal.offer), 1u) << haggle << " " << deal.offer;
    if (haggle == 1) {
      EXPECT_FALSE(deal.thrown_out);
    }
  }
  // One for each entry of kRemarks; a remark added there changes this number.
  EXPECT_EQ(remarks.size(), 16u);
}

}  // namespace
}  // namespace commerce
