/*
 * Plays whole visits to the suburbs against crafted player and house files, and calls some acts
 * directly where the files must change between choosing a house and acting on it. A test stores
 * the players, then the houses, scripts the random draws and the keys, and runs the visit. It then
 * checks the text sent, the game in memory and the bytes left in the files, since an act must
 * change both records correctly and leave the other fields alone.
 */
#include "scenes/suburbs.h"

#include <gtest/gtest.h>

#include "tests/crafted_files.h"
#include "records/house_record.h"
#include "street/street_fixture.h"

namespace scenes {
namespace {

namespace crafted = testing_support::crafted;
using street::Next;
using street::StreetFixture;
using testing_support::ListRandom;

using testing_support::Draw;

// The owner next door, record 2: "Big Van Dyke", a Crime Lord in a Mansion.
crafted::Player Owner() {
  // The screens call him "Big Van", so the two-word last name also shows where a name is cut.
  return {.first = "Big", .last = "Van Dyke", .cash = 1000, .house = '5', .car = '5', .business = '5',
          .furniture = '5'};
}

// The caller, JOHN Smith, is record 1 of the player file.
struct SuburbsFixture : StreetFixture {
  // Marking the place as greeted keeps its welcome out of the expected text. The player number
  // must be 1 because StorePlayers writes the caller first.
  SuburbsFixture() {
    g.Greeted[3] = true;
    g.Player.Location = 3;
    g.PlayerNo = 1;
  }
  // Writes the player file: the caller as he is now, then `others`.
  void StorePlayers(const std::vector<std::string>& others) {
    // Passing the caller through his own encoding makes g.Player, g.PlayerBase and record 1 start
    // out equal. Set his fields before this call, or the file will not hold them.
    std::string file = records::EncodePlayer(g.Player);
    g.Player = g.PlayerBase = records::DecodePlayer(file);
    for (const std::string& other : others) file += other;
    remote.dir.Write("SKULUSER", file);
  }
  void Houses(const std::string& bytes) { remote.dir.Write("HOUSES", bytes); }
  // Records are 70 bytes and n counts from 1, so player 2 is bytes 70 to 139.
  std::string Player(int n) const { return remote.dir.Read("SKULUSER").substr((n - 1) * 70, 70); }
  void Draws(std::vector<double> fractions) {
    // The session holds only a plain pointer, so the fixture owns the generator and keeps it alive
    // through the visit.
    random = std::make_unique<ListRandom>(std::move(fractions));
    s.random = random.get();
  }
  std::unique_ptr<ListRandom> random;
};

// Two new screens come before the list: one from the greeting and one from VisitSuburbs itself.
const std::string kScreens = "\f\r\n\f\r\n";
std::string Heading() {
  // 62 is the length of the heading that follows.
  return street::Centre(62) + "List of Players who own Houses, name of their houses and type.\r\n" +
         std::string(79, '_') + "\r\n\r\n";
}
const std::string kWhich = "\r\n{ 45 min. left } Enter which house ( Enter )=none? ";
const std::string kYardPrompt = "{ 45 min. left } In The Yard Command? ";
// The text of one pass of the yard loop up to its prompt. It appears again after each command that
// leaves the player in the yard, so finding it after a reply proves that the visit went on.
std::string Yard(const std::string& kind, const std::string& owner, const std::string& name) {
  return "\r\nYou're standing in front of a " + kind + " owned by " + owner + " called: \r\n" + name + "\r\n\r\n" +
         kYardPrompt;
}

// Kinds 0 and 6 lie just outside the houses and must cost 0.
TEST(GrenadeCostTest, ByHouseKind) {
  int expected[] = {0, 5, 16, 32, 50, 100, 0};
  for (int kind = 0; kind <= 6; ++kind) EXPECT_EQ(GrenadeCost(kind), expected[kind]) << kind;
}

// Having no house decides first, whatever furniture the thief owns. Furniture equal to the stolen
// piece counts as good enough, so 4 against 4 pays cash.
TEST(FurnitureOutcomeTest, CashWithoutAHouseOrWithBetterFurnitureElseTheFurniture) {
  struct Case {
    int house, furniture, stolen;
    FurnitureDeal deal;
  } cases[] = {
      {0, 0, 4, FurnitureDeal::kCashNoHouse},     {0, 1, 5, FurnitureDeal::kCashNoHouse},
      {2, 1, 4, FurnitureDeal::kNewFurniture},    {1, 0, 1, FurnitureDeal::kNewFurniture},
      {3, 5, 4, FurnitureDeal::kCashBetterOwned}, {3, 4, 4, FurnitureDeal::kCashBetterOwned},
  };
  for (const Case& c : cases) {
    records::PlayerRecord thief;
    thief.HouseType = c.house;
    thief.FurnitureType = c.furniture;
    EXPECT_EQ(FurnitureOutcome(thief, c.stolen), c.deal) << c.house << " " << c.furniture << " " << c.stolen;
  }
}

TEST(VisitSuburbsTest, ADestructionFreesTheLotAndTheOwnersHouseByteForByte) {
  SuburbsFixture f;
  // A Mansion takes 100 of these, which leaves the 20 checked below.
  f.g.Player.Grenades = 120;
  // The title belongs to the owner about to lose his house, and it must be empty afterwards.
  f.g.CrimeLordName = "Big VanDyke";
  f.StorePlayers({crafted::Bytes(Owner())});
  f.Houses(crafted::House("Villa  Dyke", 2, {"tag"}));
  f.Draws({Draw(100, 100)});
  f.Type("1\rd\r");
  EXPECT_EQ(VisitSuburbs(f.g), Next::kStreetPrompt);
  EXPECT_EQ(f.Sent(), kScreens + Heading() + "   1. Big Van who owns a Mansion called " +
                          crafted::Padded("Villa  Dyke", 30) + "\r\n" + kWhich + "1\r\n\f\r\n" +
                          Yard("Mansion", "Big Van", "Villa") + "d\r\nYou destroyed Big Van's Mansion!\r\n");
  // The lot is written anew: the name, the owner and the graffiti line "tag" are all gone.
  EXPECT_EQ(f.remote.dir.Read("HOUSES"), crafted::House("Empty Lot", 0));
  crafted::Player owner = Owner();
  // Only the kind of house may change in the owner's record; his cash, car, business and furniture
  // stay as they were.
  owner.house = '0';
  EXPECT_EQ(f.Player(2), crafted::Bytes(owner));
  // Read from the file and not from memory, to show that the thief's spent grenades and turn were
  // saved too.
  records::PlayerRecord thief = records::DecodePlayer(f.Player(1));
  EXPECT_EQ(thief.Grenades, 20);
  EXPECT_EQ(thief.TurnsLeft, 34);
  EXPECT_EQ(f.g.CrimeLordName, "");
  EXPECT_EQ(f.remote.dir.Read("SKULKTON.LOG"),
            "\r\nOn 12-19-1990 at 14:05:33 -\r\nJOHN Smith was seen destroying a Mansion owned by Big Van\r\n");
  // The list shows the lot as nobody's, and its yard is an empty lot.
  f.ClearSent();
  // No yard command is typed, because an empty lot ends the visit before the prompt.
  f.Type("1\r");
  EXPECT_EQ(VisitSuburbs(f.g), Next::kStreetPrompt);
  EXPECT_EQ(f.Sent(), kScreens + Heading() + "   1. Nobody who owns a No house! called " +
                          crafted::Padded("Empty Lot", 30) + "\r\n" + kWhich +
                          "1\r\n\f\r\nThere's nothing too interesting in an empty lot!\r\n");
}

TEST(VisitSuburbsTest, TooFewGrenadesNameTheHouseAndCostOnlyTheTurn) {
  SuburbsFixture f;
  // One short of the 32 that a house of kind 3 takes.
  f.g.Player.Grenades = 31;
  crafted::Player owner = Owner();
  owner.house = '3';
  f.StorePlayers({crafted::Bytes(owner)});
  f.Houses(crafted::House("Cape", 2));
  f.Type("1\rd\rl\r");
  EXPECT_EQ(VisitSuburbs(f.g), Next::kStreetTop);
  // The refusal names the kind of house, "Cape Cod", and not the name its owner gave it, "Cape".
  EXPECT_NE(f.Sent().find("d\r\nYou don't have enough grenades to destroy the Cape Cod.\r\n" +
                          Yard("Cape Cod", "Big Van", "Cape")),
            std::string::npos);
  EXPECT_EQ(f.g.Player.Grenades, 31);
  EXPECT_EQ(f.g.Player.TurnsLeft, 34);
  EXPECT_EQ(f.remote.dir.Read("HOUSES"), crafted::House("Cape", 2));
}

TEST(VisitSuburbsTest, GraffitiPushesOutTheEleventhLineAndBlankAnswersWriteNothing) {
  SuburbsFixture f;
  crafted::Player owner = Owner();
  owner.house = '1';
  f.StorePlayers({crafted::Bytes(owner)});
  std::vector<std::string> lines;
  for (int i = 1; i <= 10; ++i) lines.push_back("line  " + std::to_string(i));
  f.Houses(crafted::House("Two  Blanks", 2, lines));
  // Three answers that must write nothing: an empty one, one with text after five blanks and one
  // of three blanks only.
  f.Type("1\rv\r\rv\r     five blanks first\rv\r   \r");
  // 80 characters are typed but 75 are kept. Reading follows in the same visit, which proves that
  // the yard shows a new line without the house being chosen again.
  f.Type("v\r" + std::string(80, 'x') + "\rr\rl\r");
  EXPECT_EQ(VisitSuburbs(f.g), Next::kStreetTop);
  // The new line goes on top and "line  10", the oldest, drops off the end.
  std::vector<std::string> after = {std::string(75, 'x')};
  after.insert(after.end(), lines.begin(), lines.end() - 1);
  EXPECT_EQ(f.remote.dir.Read("HOUSES"), crafted::House("Two  Blanks", 2, after));
  std::string spray = "v\r\n\r\n    With your spray can ready ... write what you want to say on the house!\r\n (" +
                      std::string(75, '-') + ")\r\n? ";
  std::string read = "r\r\n\f\r\n" + std::string(79, '_') + "\r\n\r\n" + street::Centre(39) +
                     "Graffiti Writings on a Shack called Two\r\n" + street::Centre(16) + "Owned by Big Van\r\n" +
                     std::string(79, '_') + "\r\n\r\n" + street::Centre(75) + std::string(75, 'x') + "\r\n";
  // Lines are cut before three blanks only, so "line  1" stays whole.
  for (int i = 1; i <= 9; ++i) read += street::Centre(7) + "line  " + std::to_string(i) + "\r\n";
  read += std::string(79, '_') + "\r\n" + std::string(79, '_') + "\r\n" + Yard("Shack", "Big Van", "Two");
  for (const char* blank : {"", "     five blanks first", "   "})
    EXPECT_NE(f.Sent().find(spray + blank + "\r\n" + Yard("Shack", "Big Van", "Two")), std::string::npos) << blank;
  EXPECT_NE(f.Sent().find(spray + std::string(80, 'x') + "\r\n" + Yard("Shack", "Big Van", "Two") + read),
            std::string::npos)
      << f.Sent();
  // Spraying and reading are free, so all 35 turns are left.
  EXPECT_EQ(f.g.Player.TurnsLeft, 35);
}

TEST(VisitSuburbsTest, AFailedMoneyTheftEndsInTheCapture) {
  SuburbsFixture f;
  f.g.Player.Cash = 1000;
  crafted::Player owner = Owner();
  owner.house = '4';
  owner.car = '4';
  owner.business = '5';
  owner.furniture = '5';  // 18: a Master Thief, level 4
  f.StorePlayers({crafted::Bytes(owner)});
  f.Houses(crafted::House("Pent", 2));
  // A Thug has 50 - 40 = 10 against a Master Thief: the draw 10 fails.
  f.Draws({Draw(10, 100), Draw(4, 5)});
  f.Type("1\rt\r");
  EXPECT_EQ(VisitSuburbs(f.g), Next::kStreetPrompt);
  EXPECT_TRUE(f.Sent().ends_with(Yard("Penthouse", "Big Van", "Pent") +
                                 "t\r\nDid you know that you're attempting to steal from a Master Thief?\r\n"
                                 "Caught! The cops are taking you to Police Headquarters ...\r\n"
                                 "You have been caught by the police 1 times now.\r\nThey fined you $200. \r\n"))
      << f.Sent();
  // The capture moves the player to place 5, the police station.
  EXPECT_EQ(f.g.Player.Location, 5);
  EXPECT_EQ(f.g.Player.TurnsLeft, 34);
  // A failed theft costs the turn but leaves the owner's record unchanged and writes no log.
  EXPECT_EQ(f.Player(2), crafted::Bytes(owner));
  EXPECT_FALSE(f.remote.dir.Exists("SKULKTON.LOG"));
}

TEST(VisitSuburbsTest, AMoneyTheftTakesPartOfTheCashFromTheRecordAsItStands) {
  SuburbsFixture f;
  // Thief and owner are both of level 1, so nothing comes off the thief's 50 and the draw of 49
  // just succeeds.
  f.g.Level = 1;
  crafted::Player owner = Owner();
  owner.house = '1';
  owner.car = owner.business = owner.furniture = '1';  // 4: a Robber, level 1
  f.StorePlayers({crafted::Bytes(owner)});
  f.Houses(crafted::House("Shed", 2));
  // The second draw sets the loot: 300 out of the owner's 1000.
  f.Draws({Draw(49, 100), Draw(300, 1000), Draw(100, 100)});
  f.Type("1\rt\rl\r");
  EXPECT_EQ(VisitSuburbs(f.g), Next::kStreetTop);
  EXPECT_NE(f.Sent().find("t\r\nDid you know that you're attempting to steal from a Robber?\r\n"
                          "Good work! You were able to steal $ 300 from Big Van!\r\n"),
            std::string::npos);
  owner.cash = 700;
  EXPECT_EQ(f.Player(2), crafted::Bytes(owner));
  records::PlayerRecord thief = records::DecodePlayer(f.Player(1));
  // The 250 the fixture starts with plus the stolen 300.
  EXPECT_EQ(thief.Cash, 550);
  EXPECT_EQ(thief.TurnsLeft, 34);
  EXPECT_TRUE(f.remote.dir.Read("SKULKTON.LOG")
                  .ends_with("JOHN Smith was spotted stealing approximately $ 300 from Big Van\r\n"));
}

TEST(StealFurnitureTest, TheKindInTheFreshRecordIsAwardedAndLoggedAndASecondThiefFindsNone) {
  SuburbsFixture f;
  f.g.Player.HouseType = 2;
  f.g.Player.FurnitureType = 1;
  crafted::Player owner = Owner();
  owner.house = '1';
  owner.car = owner.business = '0';
  owner.furniture = '2';
  f.StorePlayers({crafted::Bytes(owner)});
  f.Houses(crafted::House("Shed", 2));
  // The visit is loaded here and the act called directly, so the owner's record can be changed in
  // between.
  HouseVisit visit = LoadHouseVisit(f.g, 1);
  EXPECT_EQ(visit.OwnerFurniture, 2);
  owner.furniture = '4';  // bought a better sofa since
  std::string file = f.remote.dir.Read("SKULUSER");
  // Keeps the caller's 70 bytes and replaces the owner's record behind the back of the loaded
  // visit, which still says 2.
  f.remote.dir.Write("SKULUSER", file.substr(0, 70) + crafted::Bytes(owner));
  f.Draws({Draw(0, 100), Draw(100, 100)});
  EXPECT_EQ(StealFurniture(f.g, visit), std::nullopt);
  EXPECT_EQ(f.Sent(), "You managed to steal Big Van's furniture! \r\nYou now own a Leather Sofa\r\n");
  // The thief gets kind 4 from the file, not the kind 2 he saw.
  EXPECT_EQ(f.g.Player.FurnitureType, 4);
  EXPECT_EQ(records::DecodePlayer(f.Player(1)).FurnitureType, 4);
  owner.furniture = '0';
  EXPECT_EQ(f.Player(2), crafted::Bytes(owner));
  EXPECT_TRUE(f.remote.dir.Read("SKULKTON.LOG").ends_with("JOHN Smith was seen stealing a Leather Sofa from Big Van\r\n"));
  // Another thief who saw the sofa when he chose the house gets nothing.
  f.ClearSent();
  std::string before = f.remote.dir.Read("SKULUSER");
  // Plays a second thief whose snapshot still shows the sofa although the record now holds none.
  // Trusting the snapshot would hand out the same sofa twice.
  visit.OwnerFurniture = 4;
  EXPECT_EQ(StealFurniture(f.g, visit), std::nullopt);
  EXPECT_EQ(f.Sent(), "Big Van has no furniture! (Someone probably already stole it)\r\n");
  EXPECT_EQ(f.remote.dir.Read("SKULUSER"), before);
}

// Tries each of the three acts against each reason to turn it away. Neither the turns nor the two
// files may change in any of them.
TEST(VisitSuburbsTest, ActsAreRefusedWithoutTurnsAgainstOnesOwnHouseAndOnNobodysHouse) {
  struct Case {
    const char* what;
    int owner;
    double turns;
    const char* answer;
    double turns_after;
  } cases[] = {
      {"out of turns", 2, 0, "Sorry, you're out of turns for today!", 0},
      {"his own house", 1, 35, "Why would you want to do something bad to yourself?!", 35},
      {"nobody's house", 0, 35, "There's nothing too interesting in an empty lot!", 35},
      {"an owner beyond the file", 9, 35, "There's nothing too interesting in an empty lot!", 35},
  };
  for (const char* act : {"b", "d", "t"}) {
    for (const Case& c : cases) {
      SuburbsFixture f;
      f.g.Player.TurnsLeft = c.turns;
      // A house and 200 grenades rule out the other reasons an act could fail, so the answer must
      // come from the case under test.
      f.g.Player.HouseType = 2;
      f.g.Player.Grenades = 200;
      crafted::Player owner = Owner();
      f.StorePlayers({crafted::Bytes(owner)});
      f.Houses(crafted::House("Ghost", c.owner));
      // The final L is needed where the player stays in the yard; at a house without an owner the
      // visit has already ended.
      f.Type(std::string("1\r") + act + "\rl\r");
      VisitSuburbs(f.g);
      EXPECT_NE(f.Sent().find(std::string(act) + "\r\n" + c.answer + "\r\n"), std::string::npos) << act << c.what;
      EXPECT_EQ(f.g.Player.TurnsLeft, c.turns_after) << act << c.what;
      EXPECT_EQ(f.Player(2), crafted::Bytes(owner)) << act << c.what;
      EXPECT_EQ(f.remote.dir.Read("HOUSES"), crafted::House("Ghost", c.owner)) << act << c.what;
    }
  }
}

TEST(DestroyWithGrenadesTest, AHouseWithoutAKindOrResoldMeanwhileIsAnEmptyLot) {
  SuburbsFixture f;
  f.g.Player.Grenades = 200;
  crafted::Player owner = Owner();
  // Record 2 still owns a named house but has no kind of house, so there is nothing to price in
  // grenades.
  owner.house = '0';
  f.StorePlayers({crafted::Bytes(owner), crafted::Bytes(Owner())});
  f.Houses(crafted::House("Still Named", 2) + crafted::House("Sold On", 3));
  HouseVisit no_kind = LoadHouseVisit(f.g, 1);
  HouseVisit resold = LoadHouseVisit(f.g, 2);
  // The second house passes from player 3 to player 1 after both visits were loaded, so the
  // snapshot names an owner who no longer holds it.
  std::string houses = crafted::House("Still Named", 2) + crafted::House("Sold On", 1);
  f.Houses(houses);
  for (HouseVisit* visit : {&no_kind, &resold}) {
    f.ClearSent();
    EXPECT_EQ(DestroyWithGrenades(f.g, *visit), Next::kStreetPrompt);
    EXPECT_EQ(f.Sent(), "There's nothing too interesting in an empty lot!\r\n");
  }
  // Neither attempt may spend grenades or touch the house file.
  EXPECT_EQ(f.g.Player.Grenades, 200);
  EXPECT_EQ(f.remote.dir.Read("HOUSES"), houses);
}

TEST(VisitSuburbsTest, AHouseItsBuyerNamedEmptyLotHasAYardAndTheListPagesAfterNineteen) {
  SuburbsFixture f;
  crafted::Player owner = Owner();
  owner.house = '2';
  f.StorePlayers({crafted::Bytes(owner)});
  std::string houses;
  // Twenty houses are one more than the first page holds: 3 heading lines and 19 houses, then the
  // pause.
  for (int i = 0; i < 20; ++i) houses += crafted::House("Empty Lot", 2);
  f.Houses(houses);
  // N stops the list before house 20, and 20 is then chosen all the same. The name matches that of
  // an empty lot, but the owner's kind 2 gives the house its yard.
  f.Type("n\r20\rp\rl\r");
  EXPECT_EQ(VisitSuburbs(f.g), Next::kStreetTop);
  std::string line19 = "  19. Big Van who owns a Townhouse called " + crafted::Padded("Empty Lot", 30) + "\r\n";
  EXPECT_NE(f.Sent().find(line19 + "\r\n{ 45 min. left } More: (H)elp? "), std::string::npos);
  EXPECT_EQ(f.Sent().find("  20. "), std::string::npos);
  EXPECT_NE(f.Sent().find(Yard("Townhouse", "Big Van", "Empty Lot") +
                          "p\r\nAs you look into Big Van's Townhouse, you see:\r\n\r\nImported Sofa\r\n"
                          "Approximately $1000\r\n"),
            std::string::npos)
      << f.Sent();
}

// The line drops only after the queued keys are used up. The visit then ends by ending the door,
// not by returning, and the graffiti must already be in the file by that time.
TEST(VisitSuburbsTest, EveryKeyIsActedOnBeforeAHangUpEndsTheDoor) {
  SuburbsFixture f;
  f.StorePlayers({crafted::Bytes(Owner())});
  f.Houses(crafted::House("Villa", 2));
  f.Type("1\rv\rtagged at the last moment\r");
  f.remote.line.HangUpWhenDone();
  EXPECT_TRUE(f.Ends([&] { VisitSuburbs(f.g); }));
  EXPECT_EQ(f.remote.dir.Read("HOUSES"), crafted::House("Villa", 2, {"tagged at the last moment"}));
}

}  // namespace
}  // namespace scenes
