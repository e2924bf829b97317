// The real door twice on one door directory: a player on line at one node
// is turned away at another, which changes nothing; once his first call has
// ended he is welcome again.

#include <gtest/gtest.h>

#include "records/player_record.h"
#include "street/street_fixture.h"
#include "tests/door_process.h"
#include "tests/game_directory.h"
#include "tests/paths.h"
#include "tests/run_program.h"

namespace street {
namespace {

using testing_support::DoorProcess;
using testing_support::TempDir;

TEST(OneNodeEndToEndTest, APlayerOnLineAtOneNodeIsTurnedAwayAtAnotherUntilHisCallEnds) {
  TempDir dir;
  testing_support::CopyGameDirectory(dir, 7);
  records::PlayerRecord john = TestPlayer();
  john.Cash = 1000;
  dir.Write("SKULUSER", records::EncodePlayer(john));
  const std::string door_program = testing_support::BuildDir() + "/skulkton";

  DoorProcess first(door_program);
  ASSERT_TRUE(first.started());
  first.Type("\r\r\r\r");
  ASSERT_NE(first.WaitFor("In The Street Command? "), std::string::npos) << first.Sent();
  std::string users = dir.Read("SKULUSER");

  {
    DoorProcess second(door_program);
    ASSERT_TRUE(second.started());
    second.Type("\r\r\r");
    ASSERT_EQ(second.Wait(), 0) << second.Sent();
    const std::string& sent = second.Sent();
    EXPECT_NE(sent.find("Searching for you, JOHN ... found!\r\n\r\nYou are already in the city on another node!\r\n"
                        "\r\n"),
              std::string::npos)
        << sent;
    EXPECT_NE(sent.find("Returning to the BBS ...\r\n"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("Name: JOHN Smith"), std::string::npos) << sent;
  }
  EXPECT_EQ(dir.Read("SKULUSER"), users);

  // The daily run and the sysop's tool are not held up by the caller.
  auto run = testing_support::RunProgram(testing_support::BuildDir() + "/skuleven", {"BULLETIN"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  auto tool = testing_support::RunProgram(testing_support::BuildDir() + "/skultool", {"list"});
  EXPECT_EQ(tool.status, 0) << tool.out << tool.err;

  first.Type("q\r");
  ASSERT_EQ(first.Wait(), 0) << first.Sent();

  DoorProcess again(door_program);
  ASSERT_TRUE(again.started());
  again.Type("\r\r\r\rq\r");
  ASSERT_EQ(again.Wait(), 0) << again.Sent();
  EXPECT_EQ(again.Sent().find("already in the city"), std::string::npos) << again.Sent();
  EXPECT_NE(again.Sent().find("In The Street Command? q\r\n"), std::string::npos) << again.Sent();
}

}  // namespace
}  // namespace street
