#include "street/game.h"

#include <gtest/gtest.h>

#include "records/player_merge.h"
#include "street/street_fixture.h"

namespace street {
namespace {

// Another program changes the caller's record while he is on line: his
// saves keep its changes, and from then on he plays the merged record.
TEST(SavePlayerTest, KeepsWhatOthersChangedAndTheCallerPlaysOnFromTheMerge) {
  StreetFixture f;
  f.g.Player.HouseType = 3;
  f.g.Player.Cash = 1000;
  f.StoreCaller();
  records::RecordFile other = records::OpenPlayerFile(platform::SystemDataIo(), true);
  records::UpdatePlayer(other, f.g.PlayerNo, [](records::PlayerRecord& p) {
    p.HouseType = 0;  // blown up
    p.Cash -= 300;    // and robbed
  });

  f.g.Player.Cash += 50;
  f.g.Player.TurnsLeft = 20;
  SavePlayerKeepDate(f.g);
  EXPECT_EQ(f.g.Player.HouseType, 0);
  EXPECT_EQ(f.g.Player.Cash, 750);
  EXPECT_EQ(f.g.Player.TurnsLeft, 20);
  EXPECT_EQ(f.g.Player.LastDateOn, "12-19-1990");
  EXPECT_EQ(records::EncodePlayer(f.g.PlayerBase), records::EncodePlayer(f.g.Player));
  EXPECT_EQ(f.remote.dir.Read("SKULUSER"), records::EncodePlayer(f.g.Player));

  // Another theft, then the save at the end of the call.
  records::UpdatePlayer(other, f.g.PlayerNo, [](records::PlayerRecord& p) { p.Cash -= 700; });
  f.g.Player.Cash += 10;
  SavePlayer(f.g);
  EXPECT_EQ(f.g.Player.Cash, 60);
  EXPECT_EQ(f.g.Player.LastDateOn, Today(f.g));
  EXPECT_EQ(f.remote.dir.Read("SKULUSER"), records::EncodePlayer(f.g.PlayerBase));
}

}  // namespace
}  // namespace street
