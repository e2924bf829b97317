/*
 * Tests the park from single rules up to whole visits. The fixture writes small people and items
 * files, and the random numbers come from a list, so a test fixes who comes, what he carries and
 * how a theft ends. The list must follow the order in which the code draws: the wait, the person,
 * how many items, one draw or more for each category, then the theft and, after shots, the flight.
 * Tests of VisitPark type keys and look at the text sent.
 */
#include "scenes/park.h"

#include <gtest/gtest.h>

#include "tests/crafted_files.h"
#include "scenes/park_files.h"
#include "street/street_fixture.h"

namespace scenes {
namespace {

namespace crafted = testing_support::crafted;
using street::StreetFixture;
using testing_support::ListRandom;

using testing_support::Draw;

std::string Person(const std::string& name, const std::string& description, std::string items, char level) {
  return crafted::Padded(name, 30) + crafted::Padded(description, 75) + items + level;
}
std::string Item(const std::string& name, float value) { return crafted::Padded(name, 30) + crafted::Single(value); }
// Item names keep their padding to 30 in the visitor's slots and in the player's, so expected
// texts need it too.
std::string Stored(const std::string& name) { return crafted::Padded(name, 30); }

// A park of one passer-by, a mugger of level 3 whose category 5 names no
// item, and the five items of the items file.
struct ParkFixture : StreetFixture {
  ParkFixture() {
    g.Greeted[14] = true;
    g.Player.Location = 14;
    // The two blanks in the name cut it to "a hulking". Categories 1 to 4 name the records of the
    // same number, and the 9 of category 5 lies past the four records written below.
    remote.dir.Write("SKULKMON", Person("a hulking  mugger", "Cracks his knuckles", "\x01\x02\x03\x04\x09", 3));
    remote.dir.Write("SKULITEM", Item("Fat Leather Wallet", 2680) + Item("Orange Fire Opal", 6700) +
                                         Item("Gold Wristwatch", 4020) + Item("Suede Overcoat", 5360));
  }
  void Draws(std::vector<double> fractions) {
    random = std::make_unique<ListRandom>(std::move(fractions));
    s.random = random.get();
  }
  std::unique_ptr<ListRandom> random;
};

ParkVisitor Carrying(std::vector<records::StolenGoods> items) {
  ParkVisitor v;
  v.Name = "a rookie cop";
  for (std::size_t i = 0; i < items.size(); ++i) v.Items[i] = items[i];
  return v;
}

TEST(WaitThresholdTest, DayFromSixToOneMinuteBeforeMidnight) {
  struct Case {
    int h, m, sec, threshold;
  } cases[] = {{0, 0, 0, 50},   {5, 59, 59, 50}, {6, 0, 0, 10},    {12, 0, 0, 10},
               {23, 59, 0, 10}, {23, 59, 1, 50}, {23, 59, 30, 50}, {23, 59, 59, 50}};
  for (const Case& c : cases) EXPECT_EQ(WaitThreshold({c.h, c.m, c.sec, 0}), c.threshold) << c.h << ":" << c.m;
}

TEST(WaitForVisitorTest, SomeoneComesOnDrawsFromTheThresholdOfTheSessionClock) {
  struct Case {
    int h, m, sec, draw;
    bool comes;
  } cases[] = {{5, 59, 59, 49, false}, {5, 59, 59, 50, true}, {6, 0, 0, 9, false},
               {6, 0, 0, 10, true},    {23, 59, 30, 49, false}, {23, 59, 30, 100, true}};
  for (const Case& c : cases) {
    ParkFixture f;
    f.remote.clock.Set(c.h, c.m, c.sec);
    // The wait, person 1, one item, category 1. A case in which nobody comes uses only the first.
    f.Draws({Draw(c.draw, 100), Draw(1, 1), Draw(1, 5), Draw(1, 5)});
    ParkVisit visit;
    visit.visitor.Name = "a red ninja";  // leaves before the draw
    visit.BoredCount = 3;
    WaitForVisitor(f.g, visit);
    EXPECT_EQ(visit.visitor.Name, c.comes ? "a hulking" : "no one") << c.h << " " << c.draw;
    // From the 3 waits set above, a visitor brings the count back to 0 and another wait in vain
    // makes it 4.
    EXPECT_EQ(visit.BoredCount, c.comes ? 0 : 4);
  }
}

TEST(LoadVisitorTest, CategoriesAreDrawnOnceAndAnItemTheFileLacksLeavesItsSlotEmpty) {
  ParkFixture f;
  // Four items: categories 2, then 2 again (drawn anew), 0 (counts as 1), 5, 3.
  f.Draws({Draw(0, 1), Draw(4, 5), Draw(2, 5), Draw(2, 5), Draw(0, 5), Draw(5, 5), Draw(3, 5)});
  ParkVisitor v;
  ASSERT_TRUE(LoadVisitor(f.g, v));
  EXPECT_EQ(v.Name, "a hulking");
  EXPECT_EQ(v.Description, crafted::Padded("Cracks his knuckles", 75));
  EXPECT_EQ(v.Level, 3);
  // Categories 2, 1, 5 and 3 fill slots 0 to 3 in the order drawn. The empty one for 5 keeps its
  // place, so the wristwatch is in slot 3, not 2.
  EXPECT_EQ(v.Items[0].Item, Stored("Orange Fire Opal"));
  EXPECT_EQ(v.Items[0].Value, 6700);
  EXPECT_EQ(v.Items[1].Item, Stored("Fat Leather Wallet"));
  EXPECT_EQ(v.Items[2].Item, "NOTHING");  // category 5 names record 9 of 4
  EXPECT_EQ(v.Items[2].Value, 0);
  EXPECT_EQ(v.Items[3].Item, Stored("Gold Wristwatch"));
  EXPECT_EQ(v.Items[4].Item, "NOTHING");
}

TEST(LoadVisitorTest, AnEmptyPeopleFileMeansNobodyComes) {
  ParkFixture f;
  f.remote.dir.Write("SKULKMON", "");
  ParkVisit visit;
  // 100 passes either threshold, so it is the empty file that makes each wait fruitless: 0 bytes /
  // 111 gives no records.
  f.Draws({Draw(100, 100)});
  for (int i = 0; i < 5; ++i) WaitForVisitor(f.g, visit);
  EXPECT_EQ(visit.visitor.Name, "no one");
  EXPECT_EQ(visit.BoredCount, 5);
}

TEST(TakeGoodsTest, FillsFreeSlotsInOrderUntilTheyAreFull) {
  records::StolenGoods watch{"Watch", 100}, ring{"Ring", 200}, coat{"Coat", 300}, none;
  records::StolenGoods held{"Held", 50};
  // The visitor's slots beyond the given items are empty items that are tried too. With two items
  // and three free slots, those empties leave the last slot free, so the slots never become full
  // and the result is 0.
  struct Case {
    const char* what;
    int free_slots;
    std::vector<records::StolenGoods> carried;
    int result;
    TakenNames taken;
  } cases[] = {
      {"two items, three free", 3, {watch, ring}, 0, {"Watch", "Ring", "NOTHING", "NOTHING", "NOTHING"}},
      {"three items, one free", 1, {watch, ring, coat}, 1, {"Watch", "NOTHING", "NOTHING", "NOTHING", "NOTHING"}},
      {"two items, two free", 2, {watch, ring}, 2, {"Watch", "Ring", "NOTHING", "NOTHING", "NOTHING"}},
      {"no slot free", 0, {watch}, 6, {"NOTHING", "NOTHING", "NOTHING", "NOTHING", "NOTHING"}},
      // An empty item goes into a free slot, counts, and leaves it free.
      {"an empty item first", 1, {none, ring}, 2, {"NOTHING", "Ring", "NOTHING", "NOTHING", "NOTHING"}},
  };
  for (const Case& c : cases) {
    records::StolenSlots slots = records::EmptyStolenSlots();
    // Held goods go in from slot 4 down: with 3 free, slots 4 and 3 are held and 0 to 2 are free,
    // which puts the first item in slot 0.
    for (int i = 0; i < 5 - c.free_slots; ++i) slots[static_cast<std::size_t>(4 - i)] = held;
    TakenNames taken;
    // Shows that TakeGoods resets the entries it does not fill.
    taken.fill("stale");
    EXPECT_EQ(TakeGoods(slots, Carrying(c.carried), taken), c.result) << c.what;
    EXPECT_EQ(taken, c.taken) << c.what;
    if (c.free_slots > 0) {
      // With the empty item first, slot 0 receives it, still counts as free and is then
      // overwritten by the ring.
      EXPECT_EQ(slots[0].Item, c.carried[0].Item == "NOTHING" ? "Ring" : "Watch") << c.what;
    }
  }
}

TEST(StealFromVisitorTest, SixBulletsScareTheVictimOffAndFiveDoNot) {
  struct Case {
    double bullets;
    int second_draw;
    Theft result;
    double bullets_after;
  } cases[] = {
      {5, 0, Theft::kCaught, 5}, {6, 50, Theft::kScaredOffStay, 0}, {6, 51, Theft::kScaredOffFlee, 0},
      {20, 0, Theft::kScaredOffStay, 14},
  };
  for (const Case& c : cases) {
    ParkFixture f;
    f.g.Player.Bullets = c.bullets;
    f.g.Level = 2;
    // 51 just misses the chance of 50, so each case fails the theft. The second draw is used only
    // when there are bullets to shoot: on 50 the player stays, on 51 he flees.
    f.Draws({Draw(51, 100), Draw(c.second_draw, 100)});  // level 2 against 2: 0 to 50 succeed
    ParkVisit visit;
    visit.visitor = Carrying({{"Watch", 100}});
    visit.visitor.Level = 2;
    TheftOutcome outcome = StealFromVisitor(f.g, visit);
    EXPECT_EQ(outcome.result, c.result) << c.bullets;
    EXPECT_EQ(f.g.Player.Bullets, c.bullets_after) << c.bullets;
    EXPECT_EQ(visit.visitor.Name, "no one");
    if (c.result == Theft::kCaught) {
      EXPECT_EQ(outcome.catcher, "rookie cop is");
    }
    EXPECT_EQ(f.g.Stolen[0].Item, "NOTHING");
  }
}

TEST(StealFromVisitorTest, TheChanceIsTheTheftChanceAgainstTheDraw) {
  // Equal levels give a chance of 50. Level 2 against 5 succeeds on 0 and fails on 1, so its
  // chance is 0. For 5 against 4 the row shows only that the chance is 90 or more.
  struct Case {
    int level, victim, draw;
    bool success;
  } cases[] = {{2, 2, 50, true}, {2, 2, 51, false}, {2, 5, 0, true}, {2, 5, 1, false}, {5, 4, 90, true}};
  for (const Case& c : cases) {
    ParkFixture f;
    f.g.Level = c.level;
    f.Draws({Draw(c.draw, 100)});
    ParkVisit visit;
    visit.visitor = Carrying({{"Watch", 100}});
    visit.visitor.Level = c.victim;
    visit.visitor.Name = "a";  // too short to cut: the catcher is only " is"
    TheftOutcome outcome = StealFromVisitor(f.g, visit);
    EXPECT_EQ(outcome.result == Theft::kSuccess, c.success) << c.level << " " << c.victim << " " << c.draw;
    EXPECT_EQ(f.g.Stolen[0].Item, c.success ? "Watch" : "NOTHING");
    if (!c.success) {
      // The failed rows end in a capture, which needs the fixture's player to have fewer than six
      // bullets.
      EXPECT_EQ(outcome.catcher, " is");
    }
  }
}

// The greeting's screen, then the park's.
const std::string kScreens = "\f\r\n\f\r\n";
const std::string kPrompt = "{ 45 min. left } In the Park Command? ";
std::string Here(const std::string& who) { return "\r\nThere is currently " + who + " here.\r\n" + kPrompt; }

TEST(VisitParkTest, AWaitAViewAndATheftWithItsSuccessList) {
  ParkFixture f;
  f.g.Level = 3;
  // These three leave slots 1 and 4 free. The overcoat goes into 1 and the opal into 4, which
  // fills the slots, so the wallet is not taken and TakeGoods gives 2.
  f.g.Stolen[0] = {"Old Loot", 10};
  f.g.Stolen[2] = {"More Loot", 10};
  f.g.Stolen[3] = {"Even More", 10};
  // The wait brings the mugger with three items (categories 4, 2, 1); the
  // theft succeeds on the draw 50 and fills the two free slots.
  f.Draws({Draw(10, 100), Draw(1, 1), Draw(3, 5), Draw(4, 5), Draw(2, 5), Draw(1, 5), Draw(50, 100)});
  f.Type("v\rw\rv\rt\ri\rl\r");
  EXPECT_EQ(VisitPark(f.g), street::Next::kStreetPrompt);
  std::string expected = kScreens + Here("no one") + "v\r\nNo one else is in the park!\r\n" + Here("no one") +
                         "w\r\n" + Here("a hulking") + "v\r\n\r\n" + crafted::Padded("Cracks his knuckles", 75) +
                         "\r\nand is carrying:\r\n\r\n" + Stored("Suede Overcoat") + "\r\n" +
                         Stored("Orange Fire Opal") + "\r\n" + Stored("Fat Leather Wallet") + "\r\n" +
                         Here("a hulking") + "t\r\n\r\nCongratulations! You managed to steal:\r\n\r\n" +
                         Stored("Suede Overcoat") + "\r\n" + Stored("Orange Fire Opal") + "\r\n" +
                         "You can't carry any more things, go pawn them!\r\n" + Here("no one") +
                         "i\r\n\r\nThe current items you have are:\r\n\r\nOld Loot\r\n" + Stored("Suede Overcoat") +
                         "\r\nMore Loot\r\nEven More\r\n" + Stored("Orange Fire Opal") + "\r\n" + Here("no one") +
                         "l\r\n";
  EXPECT_EQ(f.Sent(), expected);
  EXPECT_EQ(f.g.Stolen[4].Value, 6700);
  EXPECT_EQ(f.g.Player.TurnsLeft, 35);  // nothing inside the park uses turns
}

TEST(VisitParkTest, FiveFruitlessWaitsSendThePlayerAwayAndAFailedTheftEndsInTheCapture) {
  {
    ParkFixture f;
    // One listed draw answers all five waits; 9 is just under the day threshold of 10.
    f.Draws({Draw(9, 100)});
    f.Type("w\rw\rw\rw\rw\r");
    EXPECT_EQ(VisitPark(f.g), street::Next::kStreetPrompt);
    EXPECT_TRUE(f.Sent().ends_with(kPrompt + "w\r\n\r\nYou got so bored that you decided to leave!\r\n"));
  }
  ParkFixture f;
  f.g.Player.Cash = 1000;
  // The last draw, 100, is for the theft and is above the player's chance here. The visitor "a
  // hulking" loses his "a " to give "The hulking is" in the message.
  f.Draws({Draw(10, 100), Draw(1, 1), Draw(1, 5), Draw(1, 5), Draw(100, 100)});
  f.Type("w\rt\r");
  EXPECT_EQ(VisitPark(f.g), street::Next::kStreetPrompt);
  EXPECT_TRUE(f.Sent().ends_with(Here("a hulking") +
                                 "t\r\n\r\nCaught! The hulking is taking you to Police Headquarters ...\r\n"
                                 "You have been caught by the police 1 times now.\r\nThey fined you $200. \r\n"))
      << f.Sent();
  EXPECT_EQ(f.g.Player.Location, 5);
  EXPECT_EQ(f.g.Player.Cash, 800);
}

TEST(VisitParkTest, ItemsListAndEmptyCommands) {
  ParkFixture f;
  // An empty answer only brings the prompt again, while the unknown "x" brings the hint as well.
  f.Type("i\r\rx\rl\r");
  VisitPark(f.g);
  EXPECT_EQ(f.Sent(), kScreens + Here("no one") + "i\r\n\r\nThe current items you have are:\r\n\r\nNothing!\r\n" +
                          Here("no one") + "\r\n" + Here("no one") + "x\r\nType (H) or (?) if you need a list of commands.\r\n" +
                          Here("no one") + "l\r\n");
}

TEST(VisitParkTest, EveryKeyIsActedOnBeforeAHangUpEndsTheDoor) {
  ParkFixture f;
  f.Draws({Draw(10, 100), Draw(1, 1), Draw(1, 5), Draw(1, 5), Draw(0, 100)});
  f.Type("w\rt\r");
  // No "l" is typed, so the visit asks for a third command and the door ends there, with the theft
  // already done.
  f.remote.line.HangUpWhenDone();
  EXPECT_TRUE(f.Ends([&] { VisitPark(f.g); }));
  EXPECT_EQ(f.g.Stolen[0].Item, Stored("Fat Leather Wallet"));
  EXPECT_NE(f.Sent().find("Congratulations! You managed to steal:"), std::string::npos);
}

}  // namespace
}  // namespace scenes
