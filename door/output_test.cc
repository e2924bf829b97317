#include "door/output.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "door/input.h"
#include "platform/line_buffered.h"
#include "tests/door_harness.h"

namespace door {
namespace {

using testing_support::RemoteSession;

TEST(OutputTest, PlainLineIsTheTextAndCrLf) {
  RemoteSession remote;
  SendLine(remote.s, Color::kRed, "abc");
  EXPECT_EQ(remote.line.sent, "abc\r\n");
  EXPECT_EQ(remote.console.RowText(1), "abc");
  EXPECT_EQ(remote.console.At(1, 1).foreground, 7);
}

TEST(OutputTest, OnlyTheLastColourChosenIsSentAndGreenFollows) {
  RemoteSession remote(true);
  SetColor(remote.s, Color::kRed);
  SetColor(remote.s, Color::kYellow);
  SendText(remote.s, "hey");
  SendLine(remote.s, "you");
  EXPECT_EQ(remote.line.sent, "\x1b[1;33mhey\x1b[1;32myou\r\n");
  EXPECT_EQ(remote.console.At(1, 1).foreground, 14);
  EXPECT_EQ(remote.console.At(1, 4).foreground, 10);
  EXPECT_EQ(remote.line.writes, 2);
}

TEST(OutputTest, ColourSequencesAndConsoleColours) {
  struct Case {
    Color color;
    std::string sequence;
    int console;
  };
  const Case cases[] = {
      {Color::kGreen, "\x1b[1;32m", 10}, {Color::kBlue, "\x1b[1;34m", 9},   {Color::kRed, "\x1b[1;31m", 12},
      {Color::kYellow, "\x1b[1;33m", 14}, {Color::kWhite, "\x1b[1;37m", 15}, {Color::kCyan, "\x1b[1;36m", 11},
      {Color::kMagenta, "\x1b[1;35m", 13}, {Color::kDimBlue, "\x1b[0;34m", 1}, {Color::kReset, "\x1b[0m", 7},
  };
  for (const Case& c : cases) {
    RemoteSession remote(true);
    SetColor(remote.s, c.color);
    EXPECT_EQ(remote.console.Foreground(), c.console);
    SendText(remote.s, "x");
    EXPECT_EQ(remote.line.sent, std::string(c.sequence) + "x");
  }
}

TEST(OutputTest, CenterBlanksHalvesTheRestAndGivesNoneFromSeventyNine) {
  EXPECT_EQ(CenterBlanks("0123456789").size(), 35u);
  EXPECT_EQ(CenterBlanks("abc").size(), 38u);
  EXPECT_EQ(CenterBlanks(std::string(78, 'x')).size(), 1u);
  EXPECT_EQ(CenterBlanks(std::string(79, 'x')).size(), 0u);
  EXPECT_EQ(CenterBlanks(std::string(80, 'x')).size(), 0u);
}

TEST(OutputTest, BellWaitsForTheNextLine) {
  RemoteSession remote;
  remote.s.screen.BellNext = true;
  SendText(remote.s, Color::kRed, "a");
  SendLine(remote.s, Color::kRed, "b");
  SendLine(remote.s, Color::kRed, "c");
  EXPECT_EQ(remote.line.sent, "ab\a\r\nc\r\n");
}

// The display switched off, or no screen of the sysop's own to show it on.
TEST(OutputTest, NothingShownLocallySendsToTheCallerOnlyAndDrawsNoStatusBar) {
  for (bool headless : {false, true}) {
    RemoteSession remote;
    remote.s.caller.DisplayOn = headless;
    remote.s.HeadlessConsole = headless;
    NewScreen(remote.s);
    SendText(remote.s, Color::kWhite, "hid");
    SendLine(remote.s, Color::kWhite, "den");
    remote.clock.Advance(60);
    SendLine(remote.s, Color::kWhite, "too");
    EXPECT_EQ(remote.line.sent, "\f\r\nhidden\r\ntoo\r\n") << headless;
    for (int row : {1, 2, 24, 25}) EXPECT_EQ(remote.console.RowText(row), "") << headless << " " << row;
  }
}

TEST(OutputTest, NewScreenDrawsTheStatusBarAndSquashesTheSpeed) {
  RemoteSession remote;
  remote.s.Drop.SetField(field::kConnectSpeed, " 2400");
  NewScreen(remote.s);
  EXPECT_EQ(remote.s.Drop.Field(field::kConnectSpeed), "2400 ");
  EXPECT_EQ(remote.console.RowText(24),
            "  (F3)=Help?" + std::string(18, ' ') + "Skulkton Door  2.0" + std::string(19, ' ') + "(F8)=User?");
  EXPECT_EQ(remote.console.RowText(25), std::string(19, ' ') + "14:05  14:05 - JOHN Smith - Baud: 2400");
  EXPECT_EQ(remote.console.At(24, 1).background, 1);
  EXPECT_EQ(remote.console.At(24, 3).foreground, 15);
  EXPECT_EQ(remote.console.At(24, 31).foreground, 14);
  EXPECT_EQ(remote.console.WindowBottom(), 23);
  EXPECT_EQ(remote.console.Row(), 1);
}

// A caller with graphics has an ANSI terminal, which may not clear on a
// form feed; the local screen clears the same either way.
TEST(OutputTest, ClearingSendsTheAnsiEraseWithGraphicsAndAFormFeedWithout) {
  const std::pair<bool, std::string> cases[] = {{false, "\f\r\nnext\r\n"},
                                                {true, "\x1b[1;32m\x1b[2J\x1b[H\r\n\x1b[1;32mnext\r\n"}};
  for (const auto& [graphics, sent] : cases) {
    RemoteSession remote(graphics);
    SendLine(remote.s, Color::kGreen, "an older line");
    remote.line.sent.clear();
    NewScreen(remote.s);
    SendLine(remote.s, Color::kGreen, "next");
    EXPECT_EQ(remote.line.sent, sent) << graphics;
    EXPECT_EQ(remote.console.RowText(1), "next") << graphics;
    EXPECT_EQ(remote.console.RowText(2), "") << graphics;
  }
}

TEST(OutputTest, TheBarShowsTheSpeedWithoutBlanksAndCentresWhatItShows) {
  RemoteSession remote;
  remote.s.Drop.SetField(field::kConnectSpeed, "  300");
  NewScreen(remote.s);
  EXPECT_EQ(remote.s.Drop.Field(field::kConnectSpeed), "300  ");
  std::string shown = "14:05  14:05 - JOHN Smith - Baud: 300";
  EXPECT_EQ(remote.s.keys.StatusColumn, (79 - static_cast<int>(shown.size())) / 2);
  EXPECT_EQ(remote.console.RowText(25), std::string(remote.s.keys.StatusColumn - 1, ' ') + shown);
}

TEST(OutputTest, LongestCallerLineStaysInsideRowTwentyFive) {
  RemoteSession remote;
  remote.s.CallerName = std::string(15, 'F') + " " + std::string(24, 'L');
  remote.s.Drop.SetField(field::kConnectSpeed, "14400");
  NewScreen(remote.s);
  EXPECT_GE(remote.s.keys.StatusColumn, 5);
  EXPECT_EQ(remote.console.RowText(25).size(), static_cast<size_t>(remote.s.keys.StatusColumn) + 68);
}

TEST(OutputTest, ClockOnTheBarChangesWhenTheMinuteTurns) {
  RemoteSession remote;
  NewScreen(remote.s);
  SendLine(remote.s, Color::kGreen, "x");
  remote.clock.Advance(60);
  SendLine(remote.s, Color::kGreen, "y");
  EXPECT_EQ(remote.console.RowText(25).substr(19, 12), "14:05  14:06");
  EXPECT_EQ(remote.console.RowText(2), "y");
}

// A line of coloured pieces is sent at once where nobody sees the local
// screen: the same bytes either way, the bell waiting for its end, green
// chosen after it.
TEST(OutputTest, AColouredLineIsTheSameWithOrWithoutTheSysopsScreen) {
  for (bool graphics : {false, true}) {
    std::string sent[2];
    for (bool headless : {false, true}) {
      RemoteSession remote(graphics);
      remote.s.HeadlessConsole = headless;
      SendText(remote.s, Color::kWhite, "before ");
      remote.s.screen.BellNext = true;
      SendColoredLine(remote.s, {{Color::kRed, "one"}, {Color::kBlue, " two"}, {Color::kYellow, " three"}});
      SendColoredLine(remote.s, {{Color::kCyan, "alone"}});
      SendText(remote.s, "after");
      sent[headless] = remote.line.sent;
    }
    EXPECT_EQ(sent[0], sent[1]) << graphics;
    EXPECT_EQ(sent[1], graphics ? "\x1b[1;37mbefore \x1b[1;31mone\x1b[1;34m two\x1b[1;33m three\a\r\n"
                                  "\x1b[1;36malone\r\n\x1b[1;32mafter"
                                : "before one two three\a\r\nalone\r\nafter");
  }
}

// Where the supervisor looked in: the checkpoint and the bytes the caller's
// line had been handed by then.
std::vector<std::pair<Checkpoint, size_t>> looks;
const testing_support::FakeLine* looked_fake = nullptr;
const platform::BufferedLine* looked_buffer = nullptr;
void RecordLook(Session&, Checkpoint at) {
  looks.emplace_back(at, looked_fake->sent.size() + (looked_buffer ? looked_buffer->Pending() : 0));
}

// Lines made in place in a run go out as the same lines sent one by one:
// the bytes (a bell and colours included), and the supervisor's looks at
// the same lines with everything before them handed over, whether the line
// lends its buffer or not.
TEST(OutputTest, LinesMadeInARunGoOutAsTheSameLinesSentOneByOne) {
  std::vector<std::string> lines = {"\x1b[1;31mone"};
  for (int i = 0; i < 900; ++i) lines.push_back(std::string(30 + i % 17, static_cast<char>('a' + i % 26)));
  for (bool lent : {false, true}) {
    std::string sent[2];
    std::vector<std::pair<Checkpoint, size_t>> seen[2];
    for (bool in_run : {false, true}) {
      RemoteSession remote(true);
      remote.s.HeadlessConsole = true;
      auto inner = std::make_unique<testing_support::FakeLine>();
      looked_fake = inner.get();
      platform::BufferedLine buffered(std::move(inner));
      looked_buffer = lent ? &buffered : nullptr;
      if (lent) remote.s.caller.line = &buffered;
      if (!lent) looked_fake = &remote.line;
      remote.s.Supervisor = RecordLook;
      looks.clear();
      SendText(remote.s, Color::kWhite, "before ");
      remote.s.screen.BellNext = true;
      MadeLines run(remote.s);
      for (const std::string& line : lines) {
        if (in_run) {
          char* at = run.Begin(line.size());
          std::memcpy(at, line.data(), line.size());
          run.End(line.size());
        } else {
          SendMadeLine(remote.s, line);
        }
      }
      run.Send();
      SendText(remote.s, "after");
      remote.s.caller.line->Flush();
      sent[in_run] = looked_fake->sent;
      seen[in_run] = looks;
    }
    EXPECT_EQ(sent[0], sent[1]) << lent;
    EXPECT_TRUE(sent[1].starts_with("\x1b[1;37mbefore \x1b[1;31mone\a\r\n" + lines[1] + "\r\n")) << lent;
    EXPECT_TRUE(sent[1].ends_with(lines.back() + "\r\n\x1b[1;32mafter")) << lent;
    EXPECT_EQ(seen[0], seen[1]) << lent;
    EXPECT_GE(seen[1].size(), 4u) << lent;  // the first line's look and one every 16 KB
  }
}

// A text sent many times over in one go is the same as sent time after
// time: the bytes, the line so far (for a prompt redrawn after it), the
// colour after and the supervisor's looks, where nobody watches the local
// screen and where somebody does, whether the line lends its buffer or not.
TEST(OutputTest, ATextSentManyTimesOverIsTheSameAsSentTimeAfterTime) {
  for (bool headless : {false, true}) {
    for (bool lent : {false, true}) {
      for (int times : {0, 1, 3000}) {
        std::string sent[2], line_so_far[2];
        std::string_view color_after[2];
        size_t columns[2] = {};
        std::vector<std::pair<Checkpoint, size_t>> seen[2];
        for (bool repeated : {false, true}) {
          RemoteSession remote(true);
          remote.s.HeadlessConsole = headless;
          auto inner = std::make_unique<testing_support::FakeLine>();
          testing_support::FakeLine* inner_line = inner.get();
          platform::BufferedLine buffered(std::move(inner));
          looked_fake = lent ? inner_line : &remote.line;
          looked_buffer = lent ? &buffered : nullptr;
          if (lent) remote.s.caller.line = &buffered;
          remote.s.Supervisor = RecordLook;
          looks.clear();
          SendText(remote.s, Color::kWhite, "Searching ");
          if (repeated) {
            SendTextRepeated(remote.s, Color::kRed, ".", times);
          } else {
            for (int i = 0; i < times; ++i) SendText(remote.s, Color::kRed, ".");
          }
          remote.s.caller.line->Flush();
          sent[repeated] = looked_fake->sent;
          line_so_far[repeated] = remote.s.screen.LineSoFar.Text();
          columns[repeated] = remote.s.screen.LineSoFar.Columns();
          color_after[repeated] = remote.s.screen.ColorCode;
          seen[repeated] = looks;
        }
        std::string where = std::to_string(headless) + std::to_string(lent) + " " + std::to_string(times);
        EXPECT_EQ(sent[0], sent[1]) << where;
        EXPECT_EQ(sent[1].size(), 17 + 8 * static_cast<size_t>(times)) << where;
        EXPECT_EQ(line_so_far[0], line_so_far[1]) << where;
        EXPECT_EQ(columns[1], 10 + static_cast<size_t>(times)) << where;
        EXPECT_EQ(color_after[0], color_after[1]) << where;
        EXPECT_EQ(seen[0], seen[1]) << where;
      }
    }
  }
}

// Pieces sent together are the same as sent one by one: the bytes, the line
// so far, the colour after and the supervisor's looks, with and without
// graphics, where somebody watches the local screen and where nobody does,
// when a look falls due between two pieces and with a piece longer than the
// few hundred bytes sent in one go.
TEST(OutputTest, PiecesSentTogetherAreTheSameAsSentOneByOne) {
  const std::string long_piece(700, 'L');
  const ColoredText pieces[] = {{Color::kWhite, "{"}, {Color::kGreen, " 25 min."}, {Color::kWhite, " left } "},
                                {Color::kRed, long_piece}, {Color::kYellow, "More: ("}, {Color::kRed, "H"}};
  for (bool headless : {false, true}) {
    for (bool graphics : {false, true}) {
      // The bytes still to go before the supervisor's look is due.
      for (size_t to_look : {size_t{0}, size_t{12}, Screen::kLookEvery}) {
        std::string sent[2], line_so_far[2];
        std::string_view color_after[2];
        size_t columns[2] = {};
        std::vector<std::pair<Checkpoint, size_t>> seen[2];
        for (bool together : {false, true}) {
          RemoteSession remote(graphics);
          remote.s.HeadlessConsole = headless;
          looked_fake = &remote.line;
          looked_buffer = nullptr;
          remote.s.Supervisor = RecordLook;
          looks.clear();
          SendText(remote.s, Color::kCyan, "Page ");
          remote.s.screen.SentSinceLook = Screen::kLookEvery - to_look;
          if (together) {
            SendColoredText(remote.s, pieces);
          } else {
            for (const ColoredText& piece : pieces) SendText(remote.s, piece.color, piece.text);
          }
          sent[together] = remote.line.sent;
          line_so_far[together] = remote.s.screen.LineSoFar.Text();
          columns[together] = remote.s.screen.LineSoFar.Columns();
          color_after[together] = remote.s.screen.ColorCode;
          seen[together] = looks;
        }
        std::string where = std::to_string(headless) + std::to_string(graphics) + " " + std::to_string(to_look);
        EXPECT_EQ(sent[0], sent[1]) << where;
        EXPECT_TRUE(sent[1].ends_with("More: (" + std::string(graphics ? "\x1b[1;31m" : "") + "H")) << where;
        EXPECT_EQ(line_so_far[0], line_so_far[1]) << where;
        EXPECT_EQ(columns[1], 5 + 1 + 8 + 8 + long_piece.size() + 7 + 1) << where;
        EXPECT_EQ(color_after[0], color_after[1]) << where;
        EXPECT_EQ(seen[0], seen[1]) << where;
        // The first piece's look, then one at every piece once due: at each,
        // from the third piece (with colours) or the fourth, or never.
        size_t looks_due = to_look == 0 ? 6 : to_look == 12 ? (graphics ? 4 : 3) : 0;
        EXPECT_EQ(seen[1].size(), 1 + looks_due) << where;
      }
    }
  }
}

// A caller who hangs up during a listing sent non-stop is found gone within
// 16 KB of lines, and the listing goes no further.
TEST(OutputTest, ACallerLostDuringANonStopListingIsFoundGoneWithin16KB) {
  RemoteSession remote;
  const std::string line(38, 'x');
  size_t lines = 0;
  EXPECT_TRUE(remote.Ends([&] {
    for (; lines < 2000; ++lines) {
      if (lines == 100) remote.line.DropCarrier();
      SendLine(remote.s, line);
    }
  }));
  EXPECT_GT(lines, 100u);
  EXPECT_LE((lines - 100) * (line.size() + 2), 16384u + line.size() + 2);
  EXPECT_EQ(remote.line.sent.size(), (lines + 1) * (line.size() + 2));
}

TEST(OutputTest, RuleIsSeventyNineUnderscoresInDimBlue) {
  RemoteSession remote(true);
  SendRule(remote.s);
  EXPECT_EQ(remote.line.sent, "\x1b[0;34m" + std::string(79, '_') + "\r\n");
}

}  // namespace
}  // namespace door

namespace door {
namespace {

using testing_support::DoorHarness;
using testing_support::DropFileFields;

// The line the door opened collects output; what it holds back now.
size_t HeldBack(const Session& s) {
  auto* line = dynamic_cast<const platform::BufferedLine*>(s.caller.line);
  return line == nullptr ? 0 : line->Pending();
}

TEST(OutputBufferingTest, AWholeCallReachesTheCallerInFewWritesAndAllOfItBeforeEveryWaitAndPause) {
  DoorHarness door;
  door.WriteDropFile(DropFileFields{});
  door.dir.Write("SKULBRAG", "Hall of fame\r\n");
  door.hang_up_when_done = false;
  std::vector<std::string> seen_at_waits;
  door.waiter.on_wait = [&] {
    EXPECT_EQ(HeldBack(door.session), 0u);
    seen_at_waits.push_back(door.Sent());
    if (seen_at_waits.size() <= 3) {
      door.line->Type("\r");  // each start-up pause, answered once asked
    } else {
      door.line->DropCarrier();
    }
  };
  int sleeps = 0;
  door.clock.on_sleep = [&] {
    ++sleeps;
    EXPECT_EQ(HeldBack(door.session), 0u);
    EXPECT_TRUE(door.Sent().ends_with("..dots"));
  };
  door.Run([&](Session& s) {
    SendText(s, Color::kWhite, "..dots");
    Delay(s, 150);
    Ask(s, Color::kWhite, "Press a key? ");
  });
  ASSERT_EQ(seen_at_waits.size(), 4u);
  for (int pause = 0; pause < 3; ++pause) EXPECT_TRUE(seen_at_waits[pause].ends_with("continue? ")) << pause;
  EXPECT_TRUE(seen_at_waits[3].ends_with("Searching for you, JOHN .....dotsPress a key? "));
  EXPECT_EQ(sleeps, 1);
  // One write for each of the three pauses, the sleep and the last prompt.
  EXPECT_EQ(door.line->writes, 5);
}

TEST(OutputBufferingTest, DelaySendsWhatWasCollectedBeforeItSleeps) {
  RemoteSession remote;
  auto inner = std::make_unique<testing_support::FakeLine>();
  testing_support::FakeLine* fake = inner.get();
  platform::BufferedLine line(std::move(inner));
  remote.s.caller.line = &line;
  std::string at_sleep;
  remote.clock.on_sleep = [&] { at_sleep = fake->sent; };
  SendText(remote.s, Color::kGreen, ".");
  EXPECT_EQ(fake->sent, "");
  Delay(remote.s, 150);
  EXPECT_EQ(at_sleep, ".");
}

}  // namespace
}  // namespace door
