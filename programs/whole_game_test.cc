// The real programs on a copy of the supplied game directory, with a fixed
// seed: a caller borrows, buys his way up from Thug to Thief and hires a
// mercenary; the daily run carries out the contract and counts the loan
// down; a second call reads the news. Every call gets its keys on standard
// input, closed after the last one, so each key must have been acted on.

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "records/name_tables.h"
#include "records/number_text.h"
#include "records/player_record.h"
#include "tests/caller_script.h"
#include "tests/door_harness.h"
#include "tests/game_directory.h"
#include "tests/local_date.h"
#include "tests/paths.h"
#include "tests/run_program.h"
#include "tests/temp_dir.h"

namespace programs {
namespace {

using testing_support::FindInOrder;
using testing_support::Keys;
using testing_support::LocalDate;
using testing_support::ProgramResult;
using testing_support::TempDir;

ProgramResult RunDoor(const std::string& keys) {
  return testing_support::RunProgram(testing_support::BuildDir() + "/skulkton", {"PCBOARD.SYS"}, keys);
}

// The record as a player's earlier days left it: money in hand, no goods.
records::PlayerRecord Returning(const std::string& first, const std::string& last, float cash, double location) {
  return {.FirstName = first, .LastName = last, .Cash = cash, .StopCard = 9, .Trait = 2, .MaxLoan = 1000,
          .LastDateOn = "12-18-1990", .Location = location};
}

records::PlayerRecord Stored(const TempDir& dir, int n) {
  return records::DecodePlayer(dir.Read("SKULUSER").substr(static_cast<size_t>(n - 1) * 70, 70));
}

// What muggers took on the way, as the caller was told.
float Mugged(const std::string& out) {
  float taken = 0;
  const std::string told = "You were mugged!  They took $";
  for (size_t at = out.find(told); at != std::string::npos; at = out.find(told, at + 1))
    taken += static_cast<float>(records::LeadingNumber(out.substr(at + told.size())));
  return taken;
}

const std::string kPause = "Please press ( Enter ) to continue? ";

TEST(WholeGameTest, BorrowBuyUpTheLadderHireThenTheNightRunAndTheNews) {
  TempDir dir;
  testing_support::CopyGameDirectory(dir, 7);
  std::string jane = records::EncodePlayer(Returning("Jane", "Roe", 30000, 3));
  dir.Write("SKULUSER", records::EncodePlayer(Returning("JOHN", "Smith", 1000000, 12)) + jane);

  // Three pauses of the start-up and the status screen's; then at each
  // place "e" and, the first time, the greeting's pause (the guild has
  // none); a trip by limousine ends with a pause.
  std::string keys = Keys({"", "", "", "",
                           "e", "", "b", "5000",                           // loan sharks
                           "g 10 5", "", "e", "", "1", "Hideout", "e", "2", "Hideout",  // realtors
                           "g 7 5", "", "e", "", "1", "e", "2",            // furniture
                           "g 8 5", "", "e", "", "1", "e", "2",            // cars
                           "g 4 5", "", "e", "", "p", "1", "e", "p", "2",  // businesses
                           "g 9 5", "", "e", "1", "2",                     // guild
                           "q"});
  std::string date_before = LocalDate();
  ProgramResult first = RunDoor(keys);
  std::string date_after = LocalDate();
  ASSERT_EQ(first.status, 0) << first.out;
  const std::string& out = first.out;
  FindInOrder(out, {
      "You may borrow up to $ 5000\r\n", "How much money ( Enter )=nothing? 5000\r\n",
      "You now owe me $ 7500, which must be paid in 7 day(s)!\r\n",
      "=none? 1\r\n\r\n                         Please type in a name for it\r\n", "? Hideout\r\n\r\n",
      "Congratulations! You now own a Shack!\r\nYour current rank is Thug (0)\r\n",
      "Congratulations! You now own a Townhouse!\r\nYour current rank is Thug (0)\r\n",
      "Congratulations! You now own a Lawn Chair!\r\nYour current rank is Thug (0)\r\n",
      "Congratulations! You now own a Used Sofa!\r\nYour current rank is Robber (1)\r\n",
      "Congratulations! You now own a C-Go Deluxe!\r\nYour current rank is Robber (1)\r\n",
      "Congratulations! You now own a Ronda Accordian!\r\nYour current rank is Robber (1)\r\n",
      "Congratulations! You now own a Mom and Pop Store!\r\nYour current rank is Robber (1)\r\n",
      "Congratulations! You now own a Regular Store!\r\nYour current rank is Thief (2)\r\n",
      "Hire which mercenary [1-5] ( Enter )=none? #1\r\n",
      "    1. JOHN Smith ...................... Level: Thief (2)\r\n",
      "    2. Jane Roe ........................ Level: Thug (0)\r\n",
      "Who'll be my victim ( Enter )=random? #2\r\n",
      "Current location: In front of the Mercenary Guild.\r\n      Turns left: 20.\r\n",
      "In The Street Command? q\r\n",
  });
  EXPECT_TRUE(out.ends_with("Returning to the BBS ...\r\n")) << out.substr(out.size() - 200);
  EXPECT_EQ(out.find("DoorErro"), std::string::npos);
  EXPECT_FALSE(dir.Exists("DoorErro.rs!"));

  records::PlayerRecord john = Stored(dir, 1);
  float paid = 50 * 5 + 25000 + 80000 + 300 + 750 + 4950 + 9500 + 60000 + 120000 + 5000;
  EXPECT_EQ(john.Cash, 1000000 + 5000 - paid - Mugged(out));
  EXPECT_GE(john.Cash, 0);
  EXPECT_EQ(john.LoanOwed, 7500);
  EXPECT_EQ(john.LoanDaysLeft, 7);
  EXPECT_EQ(john.HouseType, 2);
  EXPECT_EQ(john.FurnitureType, 2);
  EXPECT_EQ(john.CarType, 2);
  EXPECT_EQ(john.BusinessType, 2);
  EXPECT_EQ(records::RankOf(john).RankName, "Thief");
  EXPECT_EQ(john.Location, 9);
  EXPECT_EQ(john.TurnsLeft, 20);
  EXPECT_TRUE(john.LastDateOn == date_before || john.LastDateOn == date_after) << john.LastDateOn;
  EXPECT_EQ(dir.Read("SKULUSER").substr(70), jane);
  EXPECT_EQ(dir.Read("HOUSES"), "Hideout" + std::string(23, ' ') + std::string("\x01\x00", 2) + std::string(750, ' '));
  EXPECT_EQ(dir.Read("JUMPLIST"), std::string("\x02\x00\x01\x00" "1", 5));
  std::string log = dir.Read("SKULKTON.LOG");
  const char* bought[] = {"a Shack.",      "a Townhouse.",           "a Lawn Chair.",
                          "a Used Sofa.",  "a C-Go Deluxe car.",     "a Ronda Accordian car.",
                          "a Mom and Pop Store business.", "a Regular Store business."};
  std::vector<std::string> entries;
  for (const char* item : bought) {
    entries.push_back("\r\nOn ");
    entries.push_back(" -\r\nJOHN Smith bought " + std::string(item) + "\r\n");
  }
  EXPECT_EQ(FindInOrder(log, entries), log.size()) << log;

  // The night: the contract is carried out and the loan counted down.
  ProgramResult night = testing_support::RunProgram(testing_support::BuildDir() + "/skuleven", {"SKULBLT"});
  ASSERT_EQ(night.status, 0) << night.out << night.err;
  EXPECT_EQ(dir.Read("JUMPLIST"), "");
  std::string news = dir.Read("SKULNEWS");
  const std::string story = "A guild member, hired by JOHN Smith, stole $ ";
  size_t at = news.find(story);
  ASSERT_NE(at, std::string::npos) << news;
  double stolen = records::LeadingNumber(news.substr(at + story.size()));
  EXPECT_GE(stolen, 0);
  EXPECT_LE(stolen, 20000);
  std::string story_line = story + records::NoSpaces(records::NumberText(stolen)) + " from Jane Roe!";
  EXPECT_NE(news.find(story_line + "\r\n"), std::string::npos) << news;
  records::PlayerRecord robbed = Stored(dir, 2);
  EXPECT_EQ(robbed.Cash, 30000 - stolen);
  records::PlayerRecord john_after = Stored(dir, 1);
  EXPECT_EQ(john_after.LoanDaysLeft, 6);
  EXPECT_EQ(john_after.LoanOwed, 7500);
  EXPECT_EQ(john_after.Cash, john.Cash);

  // The next call: the debt's new count on the status screen, the story in
  // the paper.
  ProgramResult second = RunDoor(Keys({"", "", "", "", "r", "", "q"}));
  ASSERT_EQ(second.status, 0) << second.out;
  FindInOrder(second.out, {
      "Searching for you, JOHN ... found!\r\n",
      "$ owed to LS: $7500                     # days left to  pay loan: 6 day(s)!\r\n",
      "In The Street Command? r\r\n", story_line + "\r\n", kPause, "In The Street Command? q\r\n",
  });
  EXPECT_TRUE(second.out.ends_with("Returning to the BBS ...\r\n"));
  EXPECT_EQ(Stored(dir, 1).Cash, john.Cash);
}

}  // namespace
}  // namespace programs
