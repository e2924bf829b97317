// The real programs on one door directory: a caller is on line at the door
// while the daily run counts his loan down; then he quits. His record holds
// the run's change and his own.

#include <gtest/gtest.h>

#include <ctime>

#include "records/number_text.h"
#include "records/player_record.h"
#include "street/street_fixture.h"
#include "tests/door_harness.h"
#include "tests/game_directory.h"
#include "tests/door_process.h"
#include "tests/local_date.h"
#include "tests/paths.h"
#include "tests/run_program.h"

namespace street {
namespace {

using testing_support::LocalDate;
using testing_support::TempDir;

TEST(RunMeanwhileEndToEndTest, TheRunsCountdownAndTheCallersTravelBothReachTheRecord) {
  TempDir dir;
  testing_support::CopyGameDirectory(dir, 7);
  records::PlayerRecord john = TestPlayer();
  john.Cash = 1000;
  john.LoanOwed = 900;
  john.LoanDaysLeft = 3;
  john.LastDateOn = LocalDate(std::time(nullptr) - 2 * 24 * 3600);
  john.TurnsLeft = 0;
  dir.Write("SKULUSER", records::EncodePlayer(john));

  testing_support::DoorProcess door(testing_support::BuildDir() + "/skulkton");
  ASSERT_TRUE(door.started());
  // Three opening pauses, the status screen's pause, a walk to the suburbs
  // and its pause; then the caller waits at the street prompt.
  door.Type("\r\r\r\rg 3 1\r\r");
  size_t walked = door.WaitFor("Traveling ...");
  ASSERT_NE(walked, std::string::npos) << door.Sent();
  ASSERT_NE(door.WaitFor("In The Street Command? ", walked), std::string::npos) << door.Sent();

  auto run = testing_support::RunProgram(testing_support::BuildDir() + "/skuleven", {"BULLETIN"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(records::DecodePlayer(dir.Read("SKULUSER")).LoanDaysLeft, 2);

  std::string today_before = LocalDate();
  door.Type("q\r");
  ASSERT_EQ(door.Wait(), 0) << door.Sent();
  std::string today_after = LocalDate();
  EXPECT_NE(door.Sent().find("Returning to the BBS ...\r\n"), std::string::npos) << door.Sent();

  float taken = 0;  // what a mugger took on the way, if there was one
  std::string sent = door.Sent();
  if (size_t mugged = sent.find("You were mugged!  They took $"); mugged != std::string::npos)
    taken = static_cast<float>(records::LeadingNumber(sent.substr(mugged + 29)));
  std::string users = dir.Read("SKULUSER");
  ASSERT_EQ(users.size(), 70u);
  records::PlayerRecord saved = records::DecodePlayer(users);
  EXPECT_EQ(saved.LoanDaysLeft, 2);  // the run's
  EXPECT_EQ(saved.LoanOwed, 900);
  EXPECT_EQ(saved.Location, 3);  // the caller's
  EXPECT_EQ(saved.TurnsLeft, 34);
  EXPECT_EQ(saved.Cash, 1000 - taken);
  EXPECT_TRUE(saved.LastDateOn == today_before || saved.LastDateOn == today_after) << saved.LastDateOn;
  EXPECT_FALSE(dir.Exists("DoorErro.rs!"));
}

}  // namespace
}  // namespace street
