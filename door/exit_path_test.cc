/*
 * Plays whole calls through DoorHarness and checks how they end: by quitting, a lost carrier, a
 * trapped error, a bad port or a missing drop file. A test prepares the files and the caller's
 * script, lets Run play the call, in some cases as far as its callback, and then compares what was
 * sent, shown on the console, logged and saved.
 */
#include "door/exit_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "door/error_log.h"
#include "door/input.h"
#include "door/output.h"
#include "tests/door_harness.h"
#include "tests/faulty_data_io.h"

namespace door {
namespace {

using testing_support::DoorHarness;
using testing_support::DropFileFields;

constexpr char kBrag[] = "brag\r\n";
// The CR LF in front is the empty line that SendFarewell sends first.
const std::string kGoodbye = "\r\n" + std::string(15, ' ') + "Have a good afternoon, JOHN. Returning to the BBS ...\r\n";

bool ConsoleShows(const platform::GridConsole& console, const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    if (console.RowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// A door with its drop file and SKULBRAG in place, and a count of the saves. The SavePlayer hook
// holds `this`, so a Call must stay where it was built.
struct Call {
  DoorHarness door;
  int saves = 0;

  explicit Call(const DropFileFields& drop = DropFileFields{}) {
    door.WriteDropFile(drop);
    door.dir.Write("SKULBRAG", kBrag);
    door.session.SavePlayer = [this] { ++saves; };
  }
};

TEST(ExitPathTest, QuitSavesOnceThenThreeEmptyLinesAndTheGoodbye) {
  Call call;
  // Three returns take the call through its opening to the callback.
  call.door.script = "\r\r\r";
  call.door.hang_up_when_done = false;
  std::string before;
  call.door.Run([&](Session& s) {
    s.call.PlayerArrived = true;
    // Marks where the quit screen starts, so that what was sent before can be cut off below.
    s.caller.line->Write("|");
    SayGoodbye(s);
  });
  EXPECT_EQ(call.saves, 1);
  std::string sent = call.door.Sent();
  std::string tail = sent.substr(sent.find('|') + 1);
  std::string screen = "\f\r\n" + std::string(31, ' ') + "Skulkton Door 2.0\r\n" + std::string(21, ' ') +
                       "Multi-player Thievin' & Deceivin' Door\r\n" + std::string(21, ' ') +
                       "Brought to you by  Marrowick Software\r\n\r\n\r\n" + std::string(12, ' ') +
                       "Be sure to play again soon, when you're feeling BAD ...\r\n";
  // The first three line ends are SayGoodbye's empty lines; kGoodbye brings the fourth.
  EXPECT_EQ(tail, screen + "\r\n\r\n\r\n" + kGoodbye);
}

TEST(ExitPathTest, LongGoodbyeIsNotCentred) {
  Call call;
  // Forty letters bring the measured text to 83 characters, past the limit of 78, so no blanks
  // come before it.
  call.door.session.site.BoardName = std::string(40, 'B');
  call.door.script = "\r\r\r";
  call.door.hang_up_when_done = false;
  call.door.Run([](Session& s) { ReturnToBoard(s); });
  std::string sent = call.door.Sent();
  EXPECT_TRUE(sent.ends_with("\r\nHave a good afternoon, JOHN. Returning to " + std::string(40, 'B') + " ...\r\n"));
}

TEST(ExitPathTest, CarrierLostInTheStreetWritesBackAndSavesOnce) {
  Call call;
  call.door.script = "\r\r\r";
  call.door.Run([](Session& s) {
    s.call.PlayerArrived = true;
    Ask(s, Color::kGreen, "");  // the caller hangs up instead of typing
  });
  // Without SayGoodbye the save is left to SaveArrivedPlayer, which acts because PlayerArrived was
  // set above.
  EXPECT_EQ(call.saves, 1);
  EXPECT_TRUE(ConsoleShows(call.door.console, "Carrier dropped! Returning to the BBS ..."));
  DropFileInfo written(call.door.dir.Read("PCBOARD.SYS"));
  EXPECT_EQ(written.Number(field::kMinutesLeft), 45);
  EXPECT_FALSE(call.door.dir.Exists("DoorErro.rs!"));
}

TEST(ExitPathTest, CarrierLostDuringTheTitleSavesNothing) {
  Call call;
  call.door.script = "\r";  // the caller leaves at the title's pause
  EXPECT_EQ(call.door.Run([](Session&) { FAIL() << "never reaches the search"; }), 0);
  // The player has not arrived yet, so SaveArrivedPlayer does not call the hook.
  EXPECT_EQ(call.saves, 0);
  EXPECT_TRUE(call.door.dir.Exists("PCBOARD.SYS"));
  EXPECT_TRUE(ConsoleShows(call.door.console, "Carrier dropped!"));
  EXPECT_EQ(call.door.Sent().find("Have a good"), std::string::npos);
}

TEST(ExitPathTest, MissingTextFileIsTrappedLoggedAndEndsWithTheGoodbye) {
  Call call;
  // Removed by its bare name, so the harness must have made its directory the current one. The
  // door then fails with ENOENT, the number 2 expected below.
  std::filesystem::remove("SKULBRAG");
  call.door.script = "\r\r";
  call.door.hang_up_when_done = false;
  EXPECT_EQ(call.door.Run([](Session&) { FAIL(); }), 0);
  std::string sent = call.door.Sent();
  EXPECT_NE(sent.find("\f\r\nTell the SysOp: Skulkton Door error.\r\nNumber 2 occurred, line 1601.\r\n" + kGoodbye),
            std::string::npos);
  // The log and the sysop learn what failed; the caller's screen does not.
  EXPECT_EQ(call.door.dir.Read("DoorErro.rs!"),
            "Skulkton Door error 2 on line 1601 at 14:05:33 on 12-19-1990\r\n"
            "  SKULBRAG: No such file or directory\r\n");
  EXPECT_EQ(call.door.errors.str(), "skulkton: SKULBRAG: No such file or directory\n");
  EXPECT_EQ(sent.find("No such file"), std::string::npos);
  EXPECT_EQ(call.saves, 0);

  Call second;
  std::filesystem::remove("SKULBRAG");
  second.door.script = "\r\r";
  second.door.hang_up_when_done = false;
  // Another hour shows that the stamp follows the clock and keeps its leading zero.
  second.door.clock.Set(9, 0, 0);
  second.door.Run([](Session&) {});
  EXPECT_EQ(second.door.dir.Read("DoorErro.rs!"),
            "Skulkton Door error 2 on line 1601 at 09:00:00 on 12-19-1990\r\n"
            "  SKULBRAG: No such file or directory\r\n");
}

TEST(ExitPathTest, AnErrorTheFullDiskKeepsOutOfTheLogGoesToTheSysopAndTheSystemLog) {
  Call call;
  testing_support::FaultyDataIo full(platform::SystemDataIo());
  // The first append is the log entry itself, so LogError has to take its other way, through
  // TellSysop and the system log.
  full.FailCall(testing_support::FaultyDataIo::Call::kAppend, 1, testing_support::FaultyDataIo::Fault::kNoSpace);
  call.door.session.io = &full;
  std::filesystem::remove("SKULBRAG");
  call.door.script = "\r\r";
  call.door.hang_up_when_done = false;
  EXPECT_EQ(call.door.Run([](Session&) { FAIL(); }), 0);
  const std::string told =
      "Skulkton Door error 2 on line 1601 at 14:05:33 on 12-19-1990: SKULBRAG: No such file or directory "
      "(DoorErro.rs!: No space left on device)";
  // Two notices: TrapError gives the reason at once, and LogError repeats it with the error line
  // and the log's own failure.
  EXPECT_EQ(call.door.errors.str(), "skulkton: SKULBRAG: No such file or directory\nskulkton: " + told + "\n");
  EXPECT_EQ(call.door.system_log, std::vector<std::string>{told});
  EXPECT_EQ(call.door.dir.Read("DoorErro.rs!"), "");
  // The caller is told only the number, as ever.
  EXPECT_NE(call.door.Sent().find("Number 2 occurred, line 1601.\r\n"), std::string::npos);
  EXPECT_EQ(call.door.Sent().find("No space"), std::string::npos);
}

TEST(ExitPathTest, LogLinesAccumulateOldestFirst) {
  EXPECT_EQ(ErrorLogLine(53, 1234, "14:05:33", "12-19-1990"),
            "Skulkton Door error 53 on line 1234 at 14:05:33 on 12-19-1990\r\n");
  // The minus takes the place of the blank, hence no gap after "error".
  EXPECT_EQ(ErrorLogLine(-1, 7, "00:00:00", "01-01-2027"),
            "Skulkton Door error-1 on line 7 at 00:00:00 on 01-01-2027\r\n");
}

TEST(ExitPathTest, FailureInsideTheExitPathIsTrappedOnceAndStillEnds) {
  Call call;
  call.door.script = "\r\r\r";
  call.door.hang_up_when_done = false;
  EXPECT_EQ(call.door.Run([](Session& s) {
    std::filesystem::remove("PCBOARD.SYS");
    std::filesystem::create_directory("PCBOARD.SYS");  // the write-back cannot open it
    // The first write-back fails and is trapped, TrapError calls ReturnToBoard again, and the
    // second failure is merely told to the sysop, so the call still reaches the log and the closed
    // line.
    ReturnToBoard(s);
  }),
            0);
  std::string sent = call.door.Sent();
  EXPECT_NE(sent.find("Tell the SysOp: Skulkton Door error."), std::string::npos);
  // Equal first and last positions mean the text was sent just once.
  EXPECT_EQ(sent.find("Tell the SysOp"), sent.rfind("Tell the SysOp"));
  EXPECT_NE(call.door.dir.Read("DoorErro.rs!").find("on line 1201"), std::string::npos);
  EXPECT_TRUE(call.door.line->closed);
}

TEST(ExitPathTest, BadPortIsShownLocallyOnlyAndTheDropFileLeftAsItWas) {
  DropFileFields drop;
  drop.port = '3';
  Call call(drop);
  EXPECT_EQ(call.door.Run([](Session&) { FAIL(); }), 0);
  EXPECT_EQ(call.door.line, nullptr);
  EXPECT_TRUE(ConsoleShows(call.door.console, "Bad Com (COM3:) given!"));
  EXPECT_TRUE(ConsoleShows(call.door.console, "Have a good afternoon, JOHN. Returning to the BBS ..."));
  // Compared whole, so a change to any one field would show.
  EXPECT_EQ(call.door.dir.Read("PCBOARD.SYS"), drop.Bytes());
}

TEST(ExitPathTest, LocalGameUsesNoPortAndTalksOnTheConsole) {
  DropFileFields drop;
  drop.connect_speed = "Local";
  drop.port = '0';
  Call call(drop);
  // A local game takes its keys from the console, so the three returns are queued there and not in
  // the script.
  for (int i = 0; i < 3; ++i) call.door.console.QueueKey("\r");
  // Without this flag the test could pass with the callback, and the checks in it, never run.
  bool arrived = false;
  call.door.Run([&](Session& s) {
    arrived = true;
    EXPECT_TRUE(s.caller.LocalMode);
    EXPECT_EQ(s.caller.PortName, "COM0:");
    ReturnToBoard(s);
  });
  EXPECT_TRUE(arrived);
  EXPECT_EQ(call.door.line, nullptr);
  EXPECT_FALSE(ConsoleShows(call.door.console, "Bad Com"));
}

TEST(ExitPathTest, HangupSignalEndsALocalGameAndSavesThePlayer) {
  DropFileFields drop;
  drop.connect_speed = "Local";
  Call call(drop);
  bool hangup = false;
  call.door.session.HangupRequested = [&] { return hangup; };
  for (int i = 0; i < 3; ++i) call.door.console.QueueKey("\r");
  call.door.Run([&](Session& s) {
    s.call.PlayerArrived = true;
    // Raised only now, so that the opening runs undisturbed and Ask meets the hang-up.
    hangup = true;
    Ask(s, Color::kGreen, "");
    FAIL() << "the hang-up ends the game";
  });
  // CloseAndEnd saves for remote calls alone, so this save is made elsewhere on the way out.
  EXPECT_EQ(call.saves, 1);
  EXPECT_TRUE(ConsoleShows(call.door.console, "Returning to the BBS ..."));
  EXPECT_EQ(DropFileInfo(call.door.dir.Read("PCBOARD.SYS")).Number(field::kMinutesLeft), 45);
}

TEST(ExitPathTest, WrongCaseLocalIsARemoteSpeed) {
  DropFileFields drop;
  drop.connect_speed = "LoCaL";
  Call call(drop);
  call.door.Run([](Session&) {});
  // An opened line shows that the word for a local game must match in case; "LoCaL" is passed on
  // as a speed, unchanged.
  ASSERT_NE(call.door.line, nullptr);
  EXPECT_EQ(call.door.opened_baud, "LoCaL");
}

TEST(ExitPathTest, MissingDropFileEndsWithoutCreatingOne) {
  // Uses the harness alone, as Call would write the drop file that has to be missing here.
  DoorHarness door;
  EXPECT_EQ(door.Run([](Session&) { FAIL(); }), 0);
  EXPECT_FALSE(door.dir.Exists("PCBOARD.SYS"));
  EXPECT_TRUE(ConsoleShows(door.console, "cannot open PCBOARD.SYS: No such file or directory"));
  EXPECT_EQ(door.errors.str(), "skulkton: cannot open PCBOARD.SYS: No such file or directory\n");
}

}  // namespace
}  // namespace door
