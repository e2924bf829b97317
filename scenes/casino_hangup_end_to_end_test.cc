// The real door at a stored player's table: the caller plays a round and
// the call ends there, by a hang-up signal or by the end of his input. Both
// records are written together, so their cash adds up to what it was.

#include <gtest/gtest.h>

#include <csignal>

#include "records/number_text.h"
#include "records/player_record.h"
#include "street/street_fixture.h"
#include "tests/door_process.h"
#include "tests/game_directory.h"
#include "tests/local_date.h"
#include "tests/paths.h"

namespace scenes {
namespace {

using testing_support::TempDir;

TEST(CasinoHangupEndToEndTest, ACallEndedAtAStoredPlayersTableWritesBothSidesAndLogsTheGame) {
  for (bool signal : {true, false}) {
    TempDir dir;
    testing_support::CopyGameDirectory(dir, 7);
    records::PlayerRecord john = street::TestPlayer();
    john.Cash = 1000;
    john.Location = 3;
    john.LastDateOn = testing_support::LocalDate();
    records::PlayerRecord jane = john;
    jane.FirstName = "JANE";
    jane.LastName = "Doe";
    jane.Cash = 5000;
    dir.Write("SKULUSER", records::EncodePlayer(john) + records::EncodePlayer(jane));

    testing_support::DoorProcess door(testing_support::BuildDir() + "/skulkton");
    ASSERT_TRUE(door.started());
    door.Type("\r\r\r\rg 1 1\r\re\r\r");
    size_t table = door.WaitFor("Choose your opponent's number ");
    ASSERT_NE(table, std::string::npos) << door.Sent();
    door.Type("2\r100\rn\r\r");
    size_t first_bet = door.WaitFor("Place your bet now", table);
    ASSERT_NE(first_bet, std::string::npos) << door.Sent();
    ASSERT_NE(door.WaitFor("Place your bet now", first_bet + 1), std::string::npos) << door.Sent();
    if (signal) {
      door.Signal(SIGHUP);
    } else {
      door.CloseInput();
    }
    ASSERT_EQ(door.Wait(), 0) << door.Sent();

    float taken = 0;  // what a mugger took on the way, if there was one
    std::string sent = door.Sent();
    if (size_t mugged = sent.find("You were mugged!  They took $"); mugged != std::string::npos)
      taken = static_cast<float>(records::LeadingNumber(sent.substr(mugged + 29)));
    std::string users = dir.Read("SKULUSER");
    ASSERT_EQ(users.size(), 140u);
    records::PlayerRecord caller = records::DecodePlayer(users.substr(0, 70));
    records::PlayerRecord opponent = records::DecodePlayer(users.substr(70));
    EXPECT_EQ(caller.Cash + opponent.Cash, 6000 - taken) << signal << " " << caller.Cash << " " << opponent.Cash;
    float won = caller.Cash - (1000 - taken);
    ASSERT_NE(won, 0) << "the seed's round came out even: choose another";
    std::string line = std::string(" played JANE Doe at baccarat and ") + (won > 0 ? "won" : "lost") + " $" +
                       records::NumberText(won > 0 ? won : -won) + ".";
    EXPECT_NE(dir.Read("SKULKTON.LOG").find("JOHN Smith" + line), std::string::npos)
        << signal << dir.Read("SKULKTON.LOG");
    EXPECT_FALSE(dir.Exists("DoorErro.rs!"));
  }
}

}  // namespace
}  // namespace scenes
