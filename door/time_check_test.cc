/*
 * Drives the time limits with a fake clock and compares the exact bytes the caller was sent. The
 * tests set the time left with Grant, move the clock, and then call CheckTime directly or reach it
 * through Ask and SendLine; Ends tells whether the call was ended. A few tests cover only the
 * rounding and wording of the times shown.
 */
#include "door/time_check.h"

#include <gtest/gtest.h>

#include <limits>

#include "door/input.h"
#include "door/numbers.h"
#include "door/output.h"
#include "tests/door_harness.h"

namespace door {
namespace {

using testing_support::RemoteSession;

const std::string kWarning5 = "\r\nCAUTION: Auto return to BBS in (5) min.!\a\r\n";

// A caller whose keys never stop coming: a line and its Enter every 10 ms
// of the fake clock, never a moment with no key waiting. After 200 s he
// hangs up, so that a door that never looks at the time still ends.
class NonStopTyping : public platform::Line {
 public:
  explicit NonStopTyping(testing_support::FakeClock& clock) : clock_(clock) {}
  bool ByteWaiting() override { return CarrierPresent(); }
  int ReadByte() override {
    clock_.Advance(0.01);
    elapsed_ += 0.01;
    // The count is raised first, so odd keys are the letter and even keys the Enter that completes
    // the line.
    return (++typed_ % 2) != 0 ? 'x' : '\r';
  }
  void Write(std::string_view bytes) override { sent.append(bytes); }
  bool CarrierPresent() override { return elapsed_ < 200; }
  void RaiseDtr() override {}
  void Close() override {}

  double elapsed() const { return elapsed_; }
  std::string sent;

 private:
  testing_support::FakeClock& clock_;
  double elapsed_ = 0;
  long typed_ = 0;
};

// A tie goes to the even neighbour: 2.5 falls to 2 while 3.5 rises to 4.
TEST(TimeCheckTest, RoundingHalfToEven) {
  const std::pair<double, long> cases[] = {{2.5, 2}, {3.5, 4}, {34.67, 35}, {-0.5, 0}, {-1.5, -2}, {0.49, 0}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

// The lowest long has no positive counterpart, so text made by negating the number first would
// overflow on it.
TEST(TimeCheckTest, SignedTextLeadsWithABlankOrAMinusUpToTheWidestNumbers) {
  const std::pair<long, std::string> cases[] = {{0, " 0"},
                                                {42, " 42"},
                                                {-7, "-7"},
                                                {std::numeric_limits<long>::max(), " 9223372036854775807"},
                                                {std::numeric_limits<long>::min(), "-9223372036854775808"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(SignedText(value), text) << value;
}

// 90 seconds is 1.5 minutes and 150 is 2.5; both ties round to the even 2, and 30 seconds, a tie
// at 0.5, shows 0.
TEST(TimeCheckTest, TimeLeftShowsRoundedMinutes) {
  const std::pair<double, std::string> cases[] = {{90, " 2"}, {150, " 2"}, {30, " 0"}, {-60, "-1"}};
  for (const auto& [seconds, shown] : cases) {
    RemoteSession remote;
    remote.s.time.Grant(seconds);
    ShowTimeLeft(remote.s);
    EXPECT_EQ(remote.line.sent, "{" + shown + " min. left } ");
  }
}

// 18:00:00 is still afternoon; evening starts a second later.
TEST(TimeCheckTest, TimeOfDayWords) {
  const std::pair<std::string, std::string> cases[] = {
      {"00:00:00", "morning"}, {"11:59:59", "morning"},   {"12:00:01", "afternoon"},
      {"18:00:00", "afternoon"}, {"18:00:01", "evening"}, {"23:59:59", "evening"}};
  for (const auto& [clock, word] : cases) EXPECT_EQ(TimeOfDayWord(clock), word) << clock;
}

TEST(TimeCheckTest, FiveMinuteWarningWaitsForTheNextKeyOnAnEmptyLine) {
  RemoteSession remote;
  remote.s.time.Grant(300);
  remote.line.Type("x\r");
  remote.clock.Advance(1);
  CheckTime(remote.s);
  EXPECT_EQ(remote.line.sent, "");
  // The warning comes after the prompt and before the echo of the x, the first key read on the
  // still empty line.
  Ask(remote.s, Color::kGreen, "? ");
  EXPECT_EQ(remote.line.sent, "? " + kWarning5 + "x\r\n");
}

TEST(TimeCheckTest, OneMinuteWarningIsShownAtOnceEvenMidLine) {
  RemoteSession remote;
  remote.s.time.Grant(122);
  CheckTime(remote.s);  // the two-minute warning, which waits for a key
  EXPECT_EQ(remote.line.sent, "");
  // 122 - 62 leaves 60 seconds, below the 61 of stage 5, whose text replaces the unshown one and
  // goes out without a key.
  remote.clock.Advance(62);
  CheckTime(remote.s);
  EXPECT_EQ(remote.line.sent, "\r\nCAUTION: Auto return to BBS in (1) min.!\a\r\n");
}

TEST(TimeCheckTest, ArrivingWithNoTimeGivesTheLastWarningAndEnds) {
  RemoteSession remote;
  remote.s.time.Grant(0);
  EXPECT_TRUE(remote.Ends([&] { CheckTime(remote.s); }));
  // The 45 bytes are the line end, 40 characters of text, the bell and a line end. All six stages
  // are armed at once, and only the last text is left to show.
  EXPECT_EQ(remote.line.sent.substr(0, 45), "\r\nCAUTION: Auto return to BBS in (0) min.!\a\r\n");
}

TEST(TimeCheckTest, IdleOfExactlyThreeHundredSecondsIsNotATimeOut) {
  RemoteSession remote;
  // The limit is compared with a strict greater-than, so 300 passes and 300.1 ends the call. No
  // idle warning comes first, since no prompt is waiting for input.
  remote.clock.Advance(300);
  EXPECT_FALSE(remote.Ends([&] { CheckTime(remote.s); }));
  remote.clock.Advance(0.1);
  EXPECT_TRUE(remote.Ends([&] { CheckTime(remote.s); }));
  EXPECT_EQ(remote.line.sent.substr(0, 24), "\r\n\r\nKeyboard timeout!\a\r\n");
}

TEST(TimeCheckTest, KeysTypedWithoutPauseDoNotHoldTheCallPastItsTime) {
  for (bool arrived : {false, true}) {
    RemoteSession remote;
    NonStopTyping typing(remote.clock);
    remote.s.caller.line = &typing;
    remote.s.call.PlayerArrived = arrived;
    remote.s.time.Grant(60);
    remote.dir.Write("PCBOARD.SYS", testing_support::DropFileFields{}.Bytes());
    EXPECT_TRUE(remote.Ends([&] {
      for (;;) Ask(remote.s, Color::kGreen, "? ");
    }));
    // The last stage is due below one second, so the call should end after about 59 seconds of
    // typing; 61 leaves room for the keys read between checks.
    EXPECT_LE(typing.elapsed(), 61) << arrived;
    const std::string ending =
        "CAUTION: Auto return to BBS in (0) min.!\a\r\n\r\n"
        "               Have a good afternoon, JOHN. Returning to the BBS ...\r\n";
    EXPECT_TRUE(typing.sent.ends_with(ending)) << arrived << typing.sent.substr(typing.sent.size() - 200);
  }
}

TEST(TimeCheckTest, ALineSentInTheGameAfterTheTimeIsUpEndsTheCall) {
  RemoteSession remote;
  remote.s.call.PlayerArrived = true;
  remote.s.time.Grant(30);
  remote.clock.Advance(31);
  EXPECT_TRUE(remote.Ends([&] { SendLine(remote.s, "one line of a listing"); }));
  // The line itself takes 23 bytes and the warning 45, which makes 68: the line goes out whole
  // before the time is looked at.
  EXPECT_EQ(remote.line.sent.substr(0, 68),
            "one line of a listing\r\n\r\nCAUTION: Auto return to BBS in (0) min.!\a\r\n");
  // Before the game begins, lines alone never end the call: the first
  // prompt does.
  RemoteSession opening;
  opening.s.time.Grant(0);
  EXPECT_FALSE(opening.Ends([&] { SendLine(opening.s, "a title screen"); }));
}

// A listing sent non-stop, with no key and no pause, looks at the time once
// every 16 KB: the line that follows the time running out may still go,
// but no more than 16 KB of lines after it.
TEST(TimeCheckTest, ANonStopListingEndsWithin16KBOfItsTimeRunningOut) {
  RemoteSession remote;
  remote.s.call.PlayerArrived = true;
  remote.s.time.Grant(200);
  remote.dir.Write("PCBOARD.SYS", testing_support::DropFileFields{}.Bytes());
  const std::string line(38, 'x');
  size_t lines = 0;
  EXPECT_TRUE(remote.Ends([&] {
    for (; lines < 2000; ++lines) {
      // The 201 seconds use up the 200 granted, yet stay under the 300 of the keyboard time-out,
      // so it is the time limit that ends the listing.
      if (lines == 100) remote.clock.Advance(201);
      SendLine(remote.s, line);
    }
  }));
  EXPECT_GT(lines, 100u);
  // Each line is 40 bytes with its line end, so the bound of 16384 + 40 allows at most 410 lines
  // past the hundredth.
  EXPECT_LE((lines - 100) * (line.size() + 2), 16384u + line.size() + 2);
  std::string listed;
  // The count is not raised for the line whose sending ended the call, so the loop includes index
  // `lines` to cover that one too.
  for (size_t i = 0; i <= lines; ++i) listed += line + "\r\n";
  const std::string& sent = remote.line.sent;
  EXPECT_TRUE(sent.starts_with(listed + "\r\nCAUTION: Auto return to BBS in (0) min.!\a\r\n"))
      << lines << " lines, then " << testing::PrintToString(sent.substr(std::min(sent.size(), listed.size())));
}

// A minute before the keyboard time-out, once in a wait: the prompt and the
// keys typed so far come again below the warning; a key starts a new wait.
TEST(TimeCheckTest, AnIdleCallerIsWarnedOnceAWaitAMinuteBeforeTheTimeOut) {
  RemoteSession remote;
  const std::string warning = "\r\nYou have 60 seconds to press a key, or the city sends you home.\r\n";
  int checks_at_240 = 0;
  // The hook looks at the session each time the door waits, and types the next keys only when the
  // output shows the stage it expects.
  remote.waiter.on_wait = [&] {
    double idle = remote.s.time.IdleSeconds(platform::SecondsSinceMidnight(remote.clock.Now()));
    // Looks once in the last tenth of a second before 240, to prove that the warning does not come
    // early.
    if (idle >= 239.9 && idle < 240 && checks_at_240++ == 0) {
      EXPECT_EQ(remote.line.sent, "Name? ab") << "warned before 240 s";
    }
    // Two keys after the first warning, Enter after the second.
    if (remote.line.sent.ends_with(warning + "Name? ab")) remote.line.Type("cd");
    // The second warning proves that the cd began a new wait: KeyTyped moved the last key time, so
    // it no longer equals the one marked as warned.
    if (remote.line.sent.ends_with("abcd" + warning + "Name? abcd")) remote.line.Type("\r");
  };
  remote.line.Type("ab");
  EXPECT_EQ(Ask(remote.s, Color::kGreen, "Name? "), "abcd");
  EXPECT_EQ(remote.line.sent, "Name? ab" + warning + "Name? abcd" + warning + "Name? abcd\r\n");
}

TEST(TimeCheckTest, MidnightCostsOnlyTheTimeThatPassed) {
  RemoteSession remote;
  remote.clock.Set(23, 59, 30);
  // Both marks are moved to the new time of day; otherwise the jump made by setting the clock
  // would itself be charged and counted as idle.
  remote.s.time.StartCharging(platform::SecondsSinceMidnight(remote.clock.Now()));
  remote.s.time.KeyTyped(platform::SecondsSinceMidnight(remote.clock.Now()));
  remote.clock.Advance(45);
  CheckTime(remote.s);
  // From 23:59:30 the clock reaches 00:00:15, which is 30 + 15 = 45 seconds, taken from the 45
  // minutes the session starts with.
  EXPECT_DOUBLE_EQ(remote.s.time.SecondsLeft(), 45 * 60 - 45);
  EXPECT_DOUBLE_EQ(SecondsBetween(86390, 10), 20);
}

TEST(TimeCheckTest, ABigDropIssuesOnlyTheLastStageText) {
  RemoteSession remote;
  remote.s.time.Grant(200);
  // 200 - 90 leaves 110 seconds, below the bounds 301, 241, 181 and 121, so four stages are armed
  // in one check and the text of the fourth remains.
  remote.clock.Advance(90);
  CheckTime(remote.s);
  ShowPendingWarning(remote.s);
  // The first call took the pending text, so this one must send nothing.
  ShowPendingWarning(remote.s);
  EXPECT_EQ(remote.line.sent, "\r\nCAUTION: Auto return to BBS in (2) min.!\a\r\n");
}

}  // namespace
}  // namespace door
