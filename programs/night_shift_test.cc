// The night's work without a scheduler: two real doors started at once on
// a new day, in a door directory set to run it itself.

#include "programs/night_shift.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/run_lock.h"

#include "records/player_record.h"
#include "tests/caller_script.h"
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

records::PlayerRecord Returning(const std::string& first, const std::string& last) {
  return {.FirstName = first, .LastName = last, .Cash = 3000, .StopCard = 9, .Trait = 2, .MaxLoan = 1000,
          .LastDateOn = "12-18-1990", .Location = 3};
}

records::PlayerRecord Stored(const TempDir& dir, int n) {
  return records::DecodePlayer(dir.Read("SKULUSER").substr(static_cast<size_t>(n - 1) * 70, 70));
}

const std::string kAtWork = "The night shift is still at work ...";

void WriteDrop(const TempDir& dir, const std::string& name, const std::string& first, const std::string& full) {
  DropFileFields drop;
  drop.first_name = first;
  drop.full_name = full;
  dir.Write(name, drop.Bytes());
}

class NightShiftTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::CopyGameDirectory(dir, 7);
    records::PlayerRecord jane = Returning("JANE", "Roe");
    jane.LoanOwed = 2000;
    jane.LoanDaysLeft = 5;
    dir.Write("SKULUSER", records::EncodePlayer(Returning("JOHN", "Smith")) + records::EncodePlayer(jane));
    WriteDrop(dir, "NODE1.SYS", "JOHN", "JOHN SMITH");
    WriteDrop(dir, "NODE2.SYS", "JANE", "JANE ROE");
  }

  void Settings(const std::string& daily_run) const {
    dir.Write("SKULKTON.CFG", "COM1 = stdio\nLocalConsole = none\nRandomSeed = 7\nDotDelayMs = 0\n" + daily_run);
  }

  TempDir dir;
};

// Three pauses of the start-up and the status screen's, then the street.
const std::string kToTheStreetAndBack = testing_support::Keys({"", "", "", "", "q"});

TEST_F(NightShiftTest, TwoDoorsAtOnceOnANewDayRunItOnceAndBothPlay) {
  Settings("DailyRun = auto\nBulletin = NIGHTBLT\n");
  std::string one, two;
  {
    DoorProcess first(testing_support::BuildDir() + "/skulkton", {"NODE1.SYS", "/N"});
    DoorProcess second(testing_support::BuildDir() + "/skulkton", {"NODE2.SYS", "/N"});
    first.Type(kToTheStreetAndBack);
    second.Type(kToTheStreetAndBack);
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_EQ(second.Wait(), 0);
    one = first.Sent();
    two = second.Sent();
  }
  for (const std::string* sent : {&one, &two}) {
    EXPECT_NE(sent->find("In The Street Command? q\r\n"), std::string::npos) << *sent;
    EXPECT_TRUE(sent->ends_with("Returning to the BBS ...\r\n")) << *sent;
  }
  // One door ran it, a dot a task, before its opening; the other, when it
  // came while the run ran, waited with the same line and found it done.
  std::string ran = "\r\n" + kAtWork + "....\r\n";
  EXPECT_NE((one.find(ran) == 0) + (two.find(ran) == 0), 0) << one.substr(0, 100) << "\n" << two.substr(0, 100);
  EXPECT_FALSE(one.find(ran) == 0 && two.find(ran) == 0);
  for (const std::string* sent : {&one, &two}) {
    if (sent->find(ran) != 0 && sent->find(kAtWork) != std::string::npos) {
      EXPECT_TRUE(sent->starts_with("\r\n" + kAtWork + "\r\n")) << sent->substr(0, 100);
    }
  }
  EXPECT_EQ(Stored(dir, 2).LoanDaysLeft, 4);  // counted down once
  EXPECT_EQ(Stored(dir, 2).LoanOwed, 2000);
  EXPECT_TRUE(dir.Exists("NIGHTBLT"));
  EXPECT_TRUE(dir.Exists("NIGHTBLTG"));
  EXPECT_NE(dir.Read("SKULEVEN.JNL").find(testing_support::LocalDate()), std::string::npos);
  EXPECT_FALSE(dir.Exists("DoorErro.rs!")) << dir.Read("DoorErro.rs!");

  // The next caller of the day, and a skuleven from cron, repeat nothing.
  DoorProcess third(testing_support::BuildDir() + "/skulkton", {"NODE1.SYS", "/N"});
  third.Type(kToTheStreetAndBack);
  EXPECT_EQ(third.Wait(), 0);
  EXPECT_EQ(third.Sent().find(kAtWork), std::string::npos);
  EXPECT_EQ(Stored(dir, 2).LoanDaysLeft, 4);
}

// While another holds the daily run's lock (a node running it, skuleven
// from cron, the sysop's tool), the caller sees the line and waits.
TEST_F(NightShiftTest, ACallerWaitsWithTheLineWhileTheLockIsHeld) {
  Settings("DailyRun = auto\n");
  auto lock = std::make_unique<platform::RunLock>();
  lock->Hold();
  DoorProcess door(testing_support::BuildDir() + "/skulkton", {"NODE2.SYS"});
  ASSERT_NE(door.WaitFor(kAtWork), std::string::npos) << door.Sent();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(door.Sent(), "\r\n" + kAtWork);  // nothing more while it waits
  EXPECT_EQ(Stored(dir, 2).LoanDaysLeft, 5);
  lock.reset();
  door.Type(kToTheStreetAndBack);
  EXPECT_EQ(door.Wait(), 0);
  EXPECT_TRUE(door.Sent().starts_with("\r\n" + kAtWork + "....\r\n")) << door.Sent().substr(0, 100);
  EXPECT_NE(door.Sent().find("In The Street Command? q\r\n"), std::string::npos);
  EXPECT_EQ(Stored(dir, 2).LoanDaysLeft, 4);
}

TEST_F(NightShiftTest, WithCronOrNoSettingTheDoorNeverRunsIt) {
  for (const std::string setting : {"DailyRun = cron\n", ""}) {
    Settings(setting);
    DoorProcess door(testing_support::BuildDir() + "/skulkton", {"NODE2.SYS"});
    door.Type(kToTheStreetAndBack);
    EXPECT_EQ(door.Wait(), 0);
    EXPECT_EQ(door.Sent().find(kAtWork), std::string::npos) << setting;
    EXPECT_NE(door.Sent().find("In The Street Command? q\r\n"), std::string::npos) << door.Sent();
    EXPECT_FALSE(dir.Exists("SKULEVEN.JNL")) << setting;
    EXPECT_EQ(Stored(dir, 2).LoanDaysLeft, 5);
  }
}

}  // namespace
}  // namespace programs
