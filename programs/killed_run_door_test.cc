// The real door between a killed daily run and its rerun: the caller is the
// victim of the day's contracts, killed as they reached his record, and he
// pays a cab fare. The rerun robs him once, and his fare stays paid.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "daily/daily_run.h"
#include "daily/journal.h"
#include "daily/rerun_fixture.h"
#include "platform/failure.h"
#include "records/field_codec.h"
#include "records/number_text.h"
#include "records/player_fields.h"
#include "records/player_record.h"
#include "tests/door_harness.h"
#include "tests/door_process.h"
#include "tests/fakes.h"
#include "tests/faulty_data_io.h"
#include "tests/game_directory.h"
#include "tests/paths.h"
#include "tests/run_program.h"
#include "tests/temp_dir.h"

namespace programs {
namespace {

using testing_support::FaultyDataIo;
using testing_support::TempDir;

// Fails the call that follows the run's one write of the player file: the
// loans and the day's contracts have reached it, and nothing else of them
// has.
class KilledAfterTheContracts : public FaultyDataIo {
 public:
  KilledAfterTheContracts() : FaultyDataIo(platform::SystemDataIo()) {}
  size_t WriteSome(const platform::DataHandle& h, std::string_view bytes, off_t offset) override {
    size_t written = FaultyDataIo::WriteSome(h, bytes, offset);
    if (h.name == records::kPlayerFileName && ++player_writes_ == 1) FailAnyCall(1, Fault::kIoError);
    return written;
  }

 private:
  int player_writes_ = 0;
};

constexpr size_t kJanesCash = (daily::kJane - 1) * records::kPlayerRecordLength + records::player_field::kCash;

float JanesCash(const TempDir& dir) { return records::GetMoney(dir.Read("SKULUSER"), kJanesCash); }

// The crafted day, with $100 more for Jane than the contracts take from her.
void CraftDay(const TempDir& dir) {
  daily::CraftDirectory(dir);
  std::string users = dir.Read("SKULUSER");
  records::PutMoney(users, kJanesCash, records::GetMoney(users, kJanesCash) + 100);
  dir.Write("SKULUSER", users);
}

bool RunTheDay(platform::DataIo& io) {
  testing_support::FakeClock clock;
  clock.SetDate(1990, 12, 24);
  testing_support::ListRandom random({0.5, 0.9, 0.25});
  std::ostringstream out;
  daily::RunConsole console(out, false);
  daily::DailyRun run(io, clock, random);
  try {
    daily::RunDailyMaintenance("SKULBLT", run, console);
    return true;
  } catch (const platform::Failure&) {
    return false;
  }
}

TEST(KilledRunDoorTest, TheVictimsFareBetweenTheKillAndTheRerunStaysAndHeIsRobbedOnce) {
  float robbed_once;
  {
    TempDir whole;
    CraftDay(whole);
    ASSERT_TRUE(RunTheDay(platform::SystemDataIo()));
    robbed_once = JanesCash(whole);
  }
  ASSERT_GT(robbed_once, 30);
  ASSERT_LT(robbed_once, 30100);
  TempDir dir;
  testing_support::DropFileFields drop;
  drop.first_name = "Jane";
  drop.full_name = "Jane Roe";
  testing_support::CopyGameDirectory(dir, 7, drop);
  CraftDay(dir);
  KilledAfterTheContracts killed;
  ASSERT_FALSE(RunTheDay(killed));
  ASSERT_TRUE(daily::BegunRecordsAtEnd(platform::SystemDataIo()));
  ASSERT_EQ(JanesCash(dir), robbed_once);

  testing_support::DoorProcess door(testing_support::BuildDir() + "/skulkton");
  ASSERT_TRUE(door.started());
  // Three opening pauses and the status screen's, then a cab to the
  // suburbs and its pause.
  door.Type("\r\r\r\r");
  ASSERT_NE(door.WaitFor("In The Street Command? "), std::string::npos) << door.Sent();
  door.Type("g 3 3\r\r");
  size_t rode = door.WaitFor("Traveling ...");
  ASSERT_NE(rode, std::string::npos) << door.Sent();
  ASSERT_NE(door.WaitFor("In The Street Command? ", rode), std::string::npos) << door.Sent();
  door.Type("q\r");
  ASSERT_EQ(door.Wait(), 0) << door.Sent();
  EXPECT_FALSE(daily::BegunRecordsAtEnd(platform::SystemDataIo()));

  float taken = 0;  // what a mugger took on the way, if there was one
  std::string sent = door.Sent();
  if (size_t mugged = sent.find("You were mugged!  They took $"); mugged != std::string::npos)
    taken = static_cast<float>(records::LeadingNumber(sent.substr(mugged + 29)));
  ASSERT_TRUE(RunTheDay(platform::SystemDataIo()));
  EXPECT_EQ(JanesCash(dir), robbed_once - 30 - taken) << sent;
  EXPECT_FALSE(dir.Exists("DoorErro.rs!"));
}

TEST(KilledRunDoorTest, TheSysopsToolFinishesAKilledRunsRecordsBeforeItsChange) {
  TempDir dir;
  dir.Write("SKULKTON.CFG", "");
  records::PlayerRecord john{.FirstName = "JOHN", .LastName = "Smith", .Cash = 500, .StopCard = 5, .Trait = 1,
                             .MaxLoan = 500, .LoanOwed = 100, .LoanDaysLeft = 3, .LastDateOn = "12-19-2026"};
  records::PlayerRecord counted = john;
  counted.LoanDaysLeft = 2;
  dir.Write("SKULUSER", records::EncodePlayer(john));
  {
    // Killed right after the images of its loan countdown were on disk.
    daily::Journal journal(platform::SystemDataIo());
    journal.Begin("12-20-2026");
    daily::TaskPlan plan;
    plan.players.push_back({1, records::EncodePlayer(john), records::EncodePlayer(counted)});
    journal.Record(1, plan);
    journal.RecordImages(1, daily::Records::kPlayers, 0, 70,
                         [&](const daily::ImageSink& put) { put(1, records::EncodePlayer(counted)); });
  }
  auto set = testing_support::RunProgram(testing_support::BuildDir() + "/skultool", {"set", "1", "Cash", "9"});
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_FALSE(daily::BegunRecordsAtEnd(platform::SystemDataIo()));
  records::PlayerRecord stored = records::DecodePlayer(dir.Read("SKULUSER"));
  EXPECT_EQ(stored.Cash, 9);
  EXPECT_EQ(stored.LoanDaysLeft, 2);
}

}  // namespace
}  // namespace programs
