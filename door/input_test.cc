/*
 * Runs the line input against a scripted caller's line and console, checking what each call
 * returns, what the caller is sent and which keys reach the sysop's handler. The keys are queued
 * before the call, because Ask gives back control only at an Enter or a full line. Bytes it has
 * not read stay on the line, so a second Ask on the same session shows where the first one
 * stopped. A test that queues no Enter wraps the call in Ends and relies on a hang-up or the
 * time-out.
 */
#include "door/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "door/output.h"
#include "tests/door_harness.h"

namespace door {
namespace {

using testing_support::RemoteSession;

TEST(InputTest, LineEndsAtCrAndTheLfReachesTheNextInputWhereItIsIgnored) {
  RemoteSession remote;
  // The first Ask stops at the CR and leaves the LF unread. LineByteAfterCr is not cleared between
  // inputs, so the second Ask still sees that LF as following a CR; CallerKey makes it NUL and
  // ProcessKey drops it.
  remote.line.Type("yes\r\nno\r");
  EXPECT_EQ(Ask(remote.s, Color::kGreen, ""), "yes");
  EXPECT_EQ(Ask(remote.s, Color::kGreen, ""), "no");
  EXPECT_EQ(remote.line.sent, "yes\r\nno\r\n");
}

TEST(InputTest, ABareLfEndsALineLikeEnterButOneRightAfterCrIsIgnored) {
  const struct {
    std::string typed;
    std::vector<std::string> lines;
  } kCases[] = {
      {"yes\nno\n", {"yes", "no"}},
      {"yes\r\nno\r\n", {"yes", "no"}},
      {"\n\nx\r", {"", "", "x"}},
      {"a\r\n\nb\r", {"a", "", "b"}},  // the second LF follows a LF
      {"a\r\rb\n", {"a", "", "b"}},
  };
  for (const auto& c : kCases) {
    RemoteSession remote;
    remote.line.Type(c.typed);
    std::string echo;
    for (const std::string& expected : c.lines) {
      EXPECT_EQ(Ask(remote.s, Color::kGreen, ""), expected) << c.typed;
      // Either kind of Enter echoes as CR LF, because AcceptKey sends its own line end and not the
      // byte it received.
      echo += expected + "\r\n";
    }
    EXPECT_EQ(remote.line.sent, echo) << c.typed;
  }
}

// A key that arrives while the door checks the carrier: the check reads it
// into the line's own buffer, and the descriptor is quiet from then on.
class KeyDuringCarrierCheck : public testing_support::FakeLine {
 public:
  explicit KeyDuringCarrierCheck(std::string keys) : keys_(std::move(keys)) {}
  bool CarrierPresent() override {
    // One key arrives per check, so the input loop has to look at the line afresh for every key.
    if (!keys_.empty()) Type(std::string(1, keys_[0]));
    if (!keys_.empty()) keys_.erase(0, 1);
    return FakeLine::CarrierPresent();
  }

 private:
  std::string keys_;
};

TEST(InputTest, AKeyReadAheadByTheCarrierCheckIsTakenWithoutAnIdleWait) {
  RemoteSession remote;
  KeyDuringCarrierCheck line("ok\r");
  remote.s.caller.line = &line;
  EXPECT_EQ(Ask(remote.s, Color::kGreen, ""), "ok");
  EXPECT_EQ(line.sent, "ok\r\n");
  // IdleBriefly looks at the line once more before it sleeps. Without that look a key already read
  // ahead would sit through a 200 ms wait.
  EXPECT_EQ(remote.waiter.waits, 0);
}

TEST(InputTest, EchoWithGraphicsPutsMagentaBeforeEveryKey) {
  RemoteSession remote(true);
  remote.line.Type("ab\r");
  Ask(remote.s, Color::kGreen, "? ");
  // The colour goes out again with each key and with the Enter. The green chosen after the input
  // adds no bytes, as no text follows it.
  EXPECT_EQ(remote.line.sent, "\x1b[1;32m? \x1b[1;35ma\x1b[1;35mb\x1b[1;35m\r\n");
  // The prompt fills columns 1 and 2, so column 3 holds the first typed key.
  EXPECT_EQ(remote.console.At(1, 3).foreground, 13);
}

TEST(InputTest, BackspaceOnAnEmptyLineSendsNothing) {
  RemoteSession remote;
  // Codes 8 and 127 both erase. With nothing typed, Backspace returns before sending anything, so
  // the caller cannot rub out the prompt.
  remote.line.Type("\b\x7f");
  remote.line.HangUpWhenDone();
  EXPECT_TRUE(remote.Ends([&] { Ask(remote.s, Color::kGreen, ""); }));
  EXPECT_EQ(remote.line.sent, "");
}

TEST(InputTest, BackspaceErasesOneCharacterOnBothScreens) {
  RemoteSession remote;
  remote.line.Type("ab\bc\r");
  EXPECT_EQ(Ask(remote.s, Color::kGreen, ""), "ac");
  EXPECT_EQ(remote.line.sent, "ab\b \bc\r\n");
  EXPECT_EQ(remote.console.RowText(1), "ac");
}

TEST(InputTest, HighAndControlCharactersAreNeitherEchoedNorStored) {
  RemoteSession remote;
  // ProcessKey drops codes below 32 other than CR, and codes above 127, before AcceptKey can echo
  // or store them.
  remote.line.Type(std::string("a\x01\x1b\xff\x80\tb\r"));
  EXPECT_EQ(Ask(remote.s, Color::kGreen, ""), "ab");
  EXPECT_EQ(remote.line.sent, "ab\r\n");
}

TEST(InputTest, TheTwoHundredFiftyFifthCharacterEndsTheLine) {
  RemoteSession remote;
  // The 254 x's fill InText. The y is echoed but not stored and ends the line as an Enter would,
  // leaving "z\r" for the next Ask.
  remote.line.Type(std::string(254, 'x') + "yz\r");
  EXPECT_EQ(Ask(remote.s, Color::kGreen, ""), std::string(254, 'x'));
  EXPECT_EQ(remote.line.sent, std::string(254, 'x') + "y\r\n");
  EXPECT_EQ(Ask(remote.s, Color::kGreen, ""), "z");
}

TEST(InputTest, LocalKeysCountAsTheCallersAndAreEchoedToTheCaller) {
  RemoteSession remote;
  remote.console.QueueKey("h");
  remote.console.QueueKey("i");
  // With no handler bound, RunSysopKey declines the key and ProcessKey then drops it for being two
  // bytes long.
  remote.console.QueueKey(std::string("\0;", 2));  // F1, with no sysop keys bound
  remote.console.QueueKey("\r");
  EXPECT_EQ(Ask(remote.s, Color::kGreen, ""), "hi");
  EXPECT_EQ(remote.line.sent, "hi\r\n");
}

TEST(InputTest, ConsoleFunctionKeysGoToTheSysopKeysButLineBytesNever) {
  RemoteSession remote;
  std::vector<std::string> served;
  remote.s.keys.SysopKey = [&](const std::string& key) {
    served.push_back(key);
    return true;
  };
  remote.console.QueueKey(std::string("\0A", 2));  // F7
  remote.console.QueueKey("\r");
  // KeyLoop takes waiting line bytes ahead of console keys, so all seven are read before F7 is
  // served and the console's Enter ends the input.
  remote.line.Type(std::string("\0A\x1b[18~", 7));
  std::string typed = Ask(remote.s, Color::kGreen, "");
  ASSERT_EQ(served.size(), 1u);
  EXPECT_EQ(served[0], std::string("\0A", 2));
  EXPECT_EQ(typed, "A[18~");  // from the line, NUL is just an ignored control
}

TEST(InputTest, SysopKeysAreServedBetweenLinesOfOutputAndOtherKeysKept) {
  RemoteSession remote;
  std::vector<std::string> served;
  remote.s.keys.SysopKey = [&](const std::string& key) {
    served.push_back(key);
    return true;
  };
  remote.console.QueueKey(std::string("\0;", 2));
  remote.console.QueueKey("k");
  SendText(remote.s, Color::kGreen, "no line end yet ");
  EXPECT_TRUE(served.empty());
  SendLine(remote.s, Color::kGreen, "a line");
  ASSERT_EQ(served.size(), 1u);
  // The k is already in PendingLocalKeys, which ReadConsoleKey empties before it asks the console,
  // so it comes ahead of this Enter.
  remote.console.QueueKey("\r");
  EXPECT_EQ(Ask(remote.s, Color::kGreen, ""), "k");
}

TEST(InputTest, WaitingSleepsInsteadOfSpinning) {
  RemoteSession remote;
  remote.line.HangUpWhenDone();
  remote.s.time.Grant(1e6);
  EXPECT_TRUE(remote.Ends([&] { Ask(remote.s, Color::kGreen, ""); }));
  EXPECT_EQ(remote.waiter.waits, 0);  // the carrier was gone at once
  RemoteSession idle;
  idle.s.time.Grant(1e6);
  EXPECT_TRUE(idle.Ends([&] { Ask(idle.s, Color::kGreen, ""); }));
  // At 200 ms a wait, 300 seconds come to about 1500 waits, well above the bound.
  EXPECT_GT(idle.waiter.waits, 1000);  // 300 seconds of short sleeps, then the time-out
}

TEST(InputTest, AskLetterGivesTheFirstLetterInLowerCase) {
  const std::pair<std::string, std::string> cases[] = {{" No thanks", "n"}, {"", ""}, {"   ", ""}, {"Yes", "y"}};
  for (const auto& [typed, letter] : cases) {
    RemoteSession remote;
    remote.line.Type(typed + "\r");
    EXPECT_EQ(AskLetter(remote.s, Color::kGreen, "? "), letter) << typed;
    EXPECT_EQ(FirstLetter(typed), letter) << typed;
  }
}

TEST(InputTest, PauseForEnterIsCentredAndColoured) {
  RemoteSession remote(true);
  remote.line.Type("\r");
  PauseForEnter(remote.s);
  // The text is 14 + 6 + 14 = 34 columns with the Enter marker, and (80 - 34) / 2 gives the 23
  // blanks. The prompt's trailing blank is not counted.
  EXPECT_EQ(remote.line.sent, "\x1b[1;32m\r\n\x1b[1;33m" + std::string(23, ' ') +
                                  "Please press (\x1b[1;31m <\xC4\xC4\xD9 \x1b[1;33m) to continue? \x1b[1;35m\r\n");
}

TEST(InputTest, AskWithDefaultShowsTheEnterMarkerAndGivesTheTypedLine) {
  RemoteSession remote(true);
  remote.line.Type("\r7\r");
  // An empty answer means the default was taken; the caller of AskWithDefault must supply the 9
  // itself.
  EXPECT_EQ(AskWithDefault(remote.s, Color::kYellow, "Score ", "=9? "), "");
  EXPECT_EQ(remote.line.sent,
            "\x1b[1;33mScore \x1b[1;36m(\x1b[1;31m <\xC4\xC4\xD9 \x1b[1;36m)\x1b[1;33m=9? \x1b[1;35m\r\n");
  EXPECT_EQ(AskWithDefault(remote.s, Color::kYellow, "Score ", "=9? "), "7");
}

}  // namespace
}  // namespace door
