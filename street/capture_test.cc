/*
 * Checks what a capture costs a player, in the record, in the text sent to him and in the files.
 * Most tests run CapturePlayer on a fresh fixture with a chosen count of captures and some cash,
 * then compare the whole output and the changed fields; one calls ArrestPenalty directly. Below
 * 350 captures only the fine and turns matter. From 350 on the strip-down also reaches SKULUSER,
 * HOUSES and the log, so those tests write the files first and compare them byte for byte.
 */
#include "street/capture.h"

#include <gtest/gtest.h>

#include <string>

#include "records/name_tables.h"
#include "street/street_fixture.h"
#include "tests/crafted_files.h"

namespace street {
namespace {

namespace crafted = testing_support::crafted;

// The fine counts the capture being made: 9 before makes 10 x 200 = 2000. With 500 in cash, 1500
// stays unpaid, less than one step of 3200, so the minimum of one turn applies. 99 before gives
// 20000 unpaid, 6.25 steps, rounded down to 6 turns; a player with 2 turns left ends at 0, though
// the message still says 6. 348 before makes 349, the last count that does not strip.
TEST(CapturePlayerTest, FineAndTurnsGrowWithEveryCapture) {
  struct Case {
    double caught_before;
    float cash;
    double turns;
    float cash_after;
    double turns_after;
    const char* fine_line;
  } cases[] = {
      {0, 1000, 35, 800, 35, "They fined you $200. \r\n"},
      {0, 200, 35, 0, 35, "They fined you $200. \r\n"},
      {0, 199, 35, 0, 34, "They fined you $200. Ya didn't have enough money so they took 1 turns.\r\n"},
      {9, 500, 35, 0, 34, "They fined you $2000. Ya didn't have enough money so they took 1 turns.\r\n"},
      {99, 0, 35, 0, 29, "They fined you $20000. Ya didn't have enough money so they took 6 turns.\r\n"},
      {99, 0, 2, 0, 0, "They fined you $20000. Ya didn't have enough money so they took 6 turns.\r\n"},
      {31, 0, 35, 0, 33, "They fined you $6400. Ya didn't have enough money so they took 2 turns.\r\n"},
      {348, 100000, 10, 30200, 10, "They fined you $69800. \r\n"},
  };
  for (const Case& c : cases) {
    StreetFixture f;
    f.g.Player.TimesCaught = c.caught_before;
    f.g.Player.Cash = c.cash;
    f.g.Player.TurnsLeft = c.turns;
    f.g.Player.Location = records::kMall;
    EXPECT_EQ(CapturePlayer(f.g, "guards are"), Next::kStreetPrompt);
    std::string times = std::to_string(static_cast<int>(c.caught_before) + 1);
    EXPECT_EQ(f.Sent(), "Caught! The guards are taking you to Police Headquarters ...\r\n"
                        "You have been caught by the police " +
                            times + " times now.\r\n" + c.fine_line)
        << c.caught_before;
    EXPECT_EQ(f.g.Player.TimesCaught, c.caught_before + 1);
    EXPECT_EQ(f.g.Player.Cash, c.cash_after) << c.caught_before;
    EXPECT_EQ(f.g.Player.TurnsLeft, c.turns_after) << c.caught_before;
    EXPECT_EQ(f.g.Player.Location, records::kPoliceHq);
    // Only StripPossessions logs in a capture, so a missing log shows that no case here reached
    // it.
    EXPECT_FALSE(f.remote.dir.Exists("SKULKTON.LOG"));
  }
}

// Fine stays 2000 although the cash covers just 500 of it; the shortfall shows up in TurnsTaken
// alone.
TEST(ArrestPenaltyTest, TheFineAnnouncedIsTheWholeFine) {
  records::PlayerRecord p;
  p.TimesCaught = 9;
  p.Cash = 500;
  p.TurnsLeft = 35;
  Penalty penalty = ArrestPenalty(p);
  EXPECT_EQ(penalty.Fine, 2000);
  EXPECT_EQ(penalty.TurnsTaken, 1);
}

// 350 x 200 = 70000 against 1000 in cash leaves 69000 unpaid, or 21 turns. The strip-down then
// sets turns to 0 and cash to 250, whatever the fine left.
TEST(CapturePlayerTest, TheThreeHundredFiftiethCaptureStripsThePlayer) {
  StreetFixture f;
  f.remote.dir.Write("BUSTED!", "  BUSTED!\r\nStart over.\r\n");
  crafted::Player other;
  crafted::Player before;
  before.first = "JOHN";
  before.last = "Smith";
  f.remote.dir.Write("SKULUSER", crafted::Bytes({other, before}));
  // The merge in WithCurrentRecord compares against this base, so it is decoded from the same
  // bytes as the stored record, before the session's changes below.
  f.g.PlayerBase = records::DecodePlayer(crafted::Bytes(before));  // as loaded at arrival
  std::string villa = crafted::House("Villa", 1, {"kilroy"});
  f.remote.dir.Write("HOUSES", villa + crafted::House("Castle", 2, {"was here", "too"}) +
                                   crafted::House("Castle Two", 2));
  // His record is the second in SKULUSER, and 2 is also the owner number on both Castles.
  f.g.PlayerNo = 2;
  records::PlayerRecord& p = f.g.Player;
  p.TimesCaught = 349;
  p.Cash = 1000;
  p.HouseType = 5;
  p.CarType = 4;
  p.BusinessType = 3;
  p.FurnitureType = 2;
  p.LoanOwed = 1500;
  p.LoanDaysLeft = 4;
  p.HasAlarm = "Y";
  p.Bullets = 40;
  p.Grenades = 3;
  p.Location = records::kSuburbs;

  EXPECT_EQ(CapturePlayer(f.g, "cops are"), Next::kStreetPrompt);

  EXPECT_EQ(f.Sent(),
            "Caught! The cops are taking you to Police Headquarters ...\r\n"
            "You have been caught by the police 350 times now.\r\n"
            "They fined you $70000. Ya didn't have enough money so they took 21 turns.\r\n"
            "  BUSTED!\r\nStart over.\r\n");
  crafted::Player after = street::StoredTestPlayer();  // stripped to a new player's record
  // A capture moves him to Police Headquarters and the strip-down leaves no turns, so these two
  // fields are set apart from the new player's values.
  after.location = 5;
  after.turns = 0;
  EXPECT_EQ(f.remote.dir.Read("SKULUSER"), crafted::Bytes({other, after}));
  // Only the first house he owns is freed, as the daily run frees one.
  EXPECT_EQ(f.remote.dir.Read("HOUSES"), villa + crafted::FreeLot() + crafted::House("Castle Two", 2));
  EXPECT_EQ(f.remote.dir.Read("SKULKTON.LOG"),
            "\r\nOn 12-19-1990 at 14:05:33 -\r\n"
            "JOHN Smith was stripped of all possessions except for $250 by police.\r\n");
  EXPECT_EQ(p.TimesCaught, 0);
  EXPECT_EQ(p.TurnsLeft, 0);
  EXPECT_EQ(p.HasAlarm, "N");
  EXPECT_EQ(p.Location, records::kPoliceHq);
}

// The limit is "at least 350", so a 401st capture strips too. The cash covers the fine of 80200,
// hence no line about turns, and is still cut to 250.
TEST(CapturePlayerTest, AStrippedPlayerWithoutAHouseLeavesTheHousesAlone) {
  StreetFixture f;
  f.remote.dir.Write("BUSTED!", "BUSTED!\r\n");
  crafted::Player before;
  f.remote.dir.Write("SKULUSER", crafted::Bytes({before}));
  f.g.PlayerBase = records::DecodePlayer(crafted::Bytes(before));
  std::string houses = crafted::House("Villa", 1);
  f.remote.dir.Write("HOUSES", houses);
  f.g.PlayerNo = 1;
  f.g.Player.TimesCaught = 400;
  f.g.Player.Cash = 1e6f;
  CapturePlayer(f.g, "SysOp is");
  EXPECT_EQ(f.remote.dir.Read("HOUSES"), houses);
  EXPECT_EQ(f.g.Player.Cash, 250);
  EXPECT_NE(f.Sent().find("401 times now.\r\nThey fined you $80200. \r\nBUSTED!\r\n"), std::string::npos) << f.Sent();
}

TEST(CapturePlayerTest, EveryPieceInItsColour) {
  StreetFixture f(true);
  f.g.Player.TimesCaught = 9;
  f.g.Player.Cash = 500;
  CapturePlayer(f.g, "neighbors are");
  // The fine and the turns notice are sent separately, so blue is set twice on one line.
  EXPECT_EQ(f.Sent(), "\x1b[1;31mCaught! The neighbors are taking you to Police Headquarters ...\r\n"
                      "\x1b[1;37mYou have been caught by the police 10 times now.\r\n"
                      "\x1b[1;34mThey fined you $2000. "
                      "\x1b[1;34mYa didn't have enough money so they took 1 turns.\r\n");
}

}  // namespace
}  // namespace street
