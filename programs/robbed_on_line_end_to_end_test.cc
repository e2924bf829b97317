// Two real doors on one door directory: a caller on line at one node is
// robbed at the other while he stands at a purchase. His purchase is then
// held to what his record holds, and his own spending never takes it below 0.

#include <gtest/gtest.h>

#include <string>

#include "platform/data_io.h"
#include "records/house_record.h"
#include "records/houses.h"
#include "records/name_tables.h"
#include "records/number_text.h"
#include "records/player_record.h"
#include "tests/door_harness.h"
#include "tests/door_process.h"
#include "tests/game_directory.h"
#include "tests/local_date.h"
#include "tests/paths.h"
#include "tests/temp_dir.h"

namespace programs {
namespace {

using testing_support::DoorProcess;
using testing_support::DropFileFields;
using testing_support::TempDir;

records::PlayerRecord Player(const std::string& first, const std::string& last, float cash, int location) {
  return {.FirstName = first, .LastName = last, .Cash = cash, .StopCard = 9, .Trait = 2, .MaxLoan = 1000,
          .LastDateOn = testing_support::LocalDate(), .Location = static_cast<double>(location), .TurnsLeft = 35};
}

records::PlayerRecord Stored(const TempDir& dir, int n) {
  return records::DecodePlayer(dir.Read("SKULUSER").substr(static_cast<size_t>(n - 1) * 70, 70));
}

void WriteDrop(const TempDir& dir, const std::string& name, const std::string& first, const std::string& full) {
  DropFileFields drop;
  drop.first_name = first;
  drop.full_name = full;
  dir.Write(name, drop.Bytes());
}

TEST(RobbedOnLineEndToEndTest, APurchaseAfterARobberyAtAnotherNodeIsHeldToTheCashLeft) {
  TempDir dir;
  testing_support::CopyGameDirectory(dir, 1);
  // John has exactly the alarm's price and a house to be robbed in; Jane
  // stands in the suburbs.
  records::PlayerRecord john = Player("JOHN", "Smith", 75000, records::kAlarmStore);
  john.HouseType = 1;
  dir.Write("SKULUSER", records::EncodePlayer(john) + records::EncodePlayer(Player("JANE", "Roe", 100, records::kSuburbs)));
  {
    records::RecordFile houses = records::OpenHousesFile(platform::SystemDataIo(), false);
    records::RegisterHouse(houses, "Hideaway", 1);
  }
  WriteDrop(dir, "NODE1.SYS", "JOHN", "JOHN SMITH");
  WriteDrop(dir, "NODE2.SYS", "JANE", "JANE ROE");
  const std::string door_program = testing_support::BuildDir() + "/skulkton";

  DoorProcess victim(door_program, {"NODE1.SYS", "/N"});
  ASSERT_TRUE(victim.started());
  victim.Type("\r\r\r\re\r\r");
  size_t asked = victim.WaitFor("$75,000 ");
  ASSERT_NE(asked, std::string::npos) << victim.Sent();

  float taken = 0;
  {
    DoorProcess thief(door_program, {"NODE2.SYS", "/N"});
    ASSERT_TRUE(thief.started());
    thief.Type("\r\r\r\re\r\r");
    ASSERT_NE(thief.WaitFor("Enter which house "), std::string::npos) << thief.Sent();
    thief.Type("1\r");
    ASSERT_NE(thief.WaitFor("In The Yard Command? "), std::string::npos) << thief.Sent();
    thief.Type("t\r");
    size_t attempt = thief.WaitFor("attempting to steal");
    ASSERT_NE(attempt, std::string::npos) << thief.Sent();
    ASSERT_NE(thief.WaitFor(" Command? ", attempt), std::string::npos) << thief.Sent();
    const std::string stole = "Good work! You were able to steal $";
    size_t at = thief.Sent().find(stole, attempt);
    ASSERT_NE(at, std::string::npos) << "the seed's theft failed: choose another\n" << thief.Sent();
    taken = static_cast<float>(records::LeadingNumber(thief.Sent().substr(at + stole.size())));
    ASSERT_GT(taken, 0) << thief.Sent();
    thief.Type("l\rq\r");
    ASSERT_EQ(thief.Wait(), 0) << thief.Sent();
  }
  EXPECT_EQ(Stored(dir, 1).Cash, 75000 - taken);

  // John, still at the question, buys with the cash he no longer has; then
  // looks at his status.
  victim.Type("y\r");
  size_t refused = victim.WaitFor("Come back after you've stolen some money, bud!\r\n", asked);
  ASSERT_NE(refused, std::string::npos) << victim.Sent();
  victim.Type("s\r");
  std::string left = "Liquid money: $" + records::NoSpaces(records::NumberText(75000 - taken)) + " ";
  EXPECT_NE(victim.WaitFor(left, refused), std::string::npos) << left << "\n" << victim.Sent();
  victim.Type("\rq\r");
  ASSERT_EQ(victim.Wait(), 0) << victim.Sent();

  records::PlayerRecord stored = Stored(dir, 1);
  EXPECT_EQ(stored.Cash, 75000 - taken);
  EXPECT_EQ(stored.HasAlarm, "N");
  EXPECT_EQ(Stored(dir, 2).Cash, 100 + taken);
  EXPECT_FALSE(dir.Exists("DoorErro.rs!")) << dir.Read("DoorErro.rs!");
}

}  // namespace
}  // namespace programs
