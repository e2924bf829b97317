/*
 * Runs whole calls through RunDoor on a test harness and compares the exact bytes the caller
 * receives. One test follows a plain caller through the opening screens to the search line; the
 * other starts the door outside a door directory and checks the message, the length of the wait
 * and that the folder is left unchanged.
 */
#include "door/startup.h"

#include <gtest/gtest.h>

#include <set>

#include "door/exit_path.h"
#include "door/output.h"
#include "tests/door_harness.h"

namespace door {
namespace {

using testing_support::DoorHarness;
using testing_support::DropFileFields;

const std::string kBrag = "Hall of fame line one\r\nline two\r\n";

// The bytes of a whole opening without graphics, up to the search line.
std::string PlainOpening() {
  // The blanks here and below are counted by hand, not taken from CenterBlanks, so a change in
  // centring shows up: this prompt has 35 characters, and (80 - 35) / 2 gives 22.
  std::string pause = std::string(22, ' ') + "Please press ( Enter ) to continue? ";
  std::string credits = "\f\r\n" + std::string(23, ' ') + "Marrowick Software - " + "Skulkton Door\r\n" +
                        std::string(22, ' ') + "Please press (Enter)  to continue? " + "\r\n";
  // Each centred line has its own count: "S K U L K" has 9 characters and gets 35 blanks, "T O N"
  // has 5 and gets 37.
  std::string title = "\f\r\n\r\n" + std::string(35, ' ') + "S K U L K\r\n\r\n" + std::string(37, ' ') +
                      "T O N\r\n\r\n" + std::string(36, ' ') + "D O O R\r\n\r\n" + std::string(34, ' ') +
                      "Version: 2.0\r\n\r\n" + std::string(17, ' ') +
                      "Play the bad guy. There ARE no good guys here!\r\n\r\n\r\n\r\n\r\n" + std::string(17, ' ') +
                      "Look for more Marrowick Software coming soon!\r\n\r\n\r\n\r\n" + pause + "\r\n";
  std::string brag = "\f\r\nHall of fame line one\r\nline two\r\n\r\n" + pause + "\r\n";
  return credits + title + brag + "\f\r\n\r\nSearching for you, JOHN ...";
}

TEST(StartupTest, PlainCallerSeesTheOpeningScreensAndTheSearchLine) {
  DoorHarness door;
  door.WriteDropFile(DropFileFields{});
  door.dir.Write("SKULBRAG", kBrag);
  // One Enter each for the credits, the title and the hall of fame.
  door.script = "\r\r\r";
  // The line stays up after the last key, so the call ends through ReturnToBoard and not through a
  // lost carrier.
  door.hang_up_when_done = false;
  bool arrived = false;
  int code = door.Run([&](Session& s) {
    arrived = true;
    ReturnToBoard(s);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(arrived);
  // Starts with a line break because the search line was left open.
  std::string goodbye = "\r\n" + std::string(15, ' ') + "Have a good afternoon, JOHN. Returning to the BBS ...\r\n";
  EXPECT_EQ(door.Sent(), PlainOpening() + goodbye);
  EXPECT_EQ(door.opened_setting, "stdio");
  EXPECT_EQ(door.opened_baud, "2400");
  EXPECT_TRUE(door.line->closed);
  EXPECT_TRUE(door.line->dtr_raised);
}

TEST(StartupTest, OutsideADoorDirectoryTheCallerIsToldInOneSentenceAndWaitsForEnterOrTenSeconds) {
  // In the second case the x shows that other keys are passed over without ending the wait.
  const struct {
    std::string keys;
    bool hang_up;
    double seconds;  // how long the caller was kept at most
  } kCases[] = {
      {"", false, 10.5},    // nobody presses a key: ten seconds
      {"x\r", false, 1},   // Enter ends the wait at once
      {"", true, 1},        // so does a hang-up
  };
  for (const auto& c : kCases) {
    DoorHarness door;
    door.WriteDropFile(DropFileFields{});
    door.session.NoDoorDirectory = "/tmp/x is not a door directory";
    door.script = c.keys;
    door.hang_up_when_done = c.hang_up;
    double start = platform::SecondsSinceMidnight(door.clock.Now());
    EXPECT_EQ(door.Run([](Session&) { FAIL() << "no game outside a door directory"; }), 0);
    // The port is opened even though no game starts; the sentence could not reach the caller
    // otherwise.
    ASSERT_NE(door.line, nullptr);
    EXPECT_EQ(door.Sent(), "This door is not set up here: tell the SysOp.\r\n");
    double waited = platform::SecondsSinceMidnight(door.clock.Now()) - start;
    EXPECT_LE(waited, c.seconds) << c.keys;
    // Only the silent caller must be held for the full time. The half second above ten leaves room
    // for the last idle step.
    if (c.seconds > 10) {
      EXPECT_GE(waited, 10);
    }
    EXPECT_EQ(door.errors.str(), "skulkton: /tmp/x is not a door directory\n");
    EXPECT_EQ(door.dir.Read("PCBOARD.SYS"), DropFileFields{}.Bytes());
    // The drop file is still the only file, so no error log was made in the folder.
    EXPECT_EQ(door.dir.Files(), std::set<std::string>{"PCBOARD.SYS"});
  }
}

}  // namespace
}  // namespace door
