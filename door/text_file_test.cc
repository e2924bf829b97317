#include "door/text_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/failure.h"
#include "platform/line_buffered.h"
#include "tests/door_harness.h"

namespace door {
namespace {

using testing_support::RemoteSession;

std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

std::string Sent(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

const std::string kPause = "\r\n" + std::string(22, ' ') + "Please press ( Enter ) to continue? \r\n";
const std::string kMore = "\r\n{ 45 min. left } More: (H)elp? ";

std::string Erase(size_t count) {
  std::string erase;
  for (size_t i = 0; i < count; ++i) erase += "\b \b";
  return erase;
}

TEST(TextFileTest, EmptyFileGivesOnlyThePauseOrNothing) {
  RemoteSession remote;
  remote.dir.Write("EMPTY", "");
  remote.line.Type("\r");
  ShowFile(remote.s, "EMPTY", true);
  EXPECT_EQ(remote.line.sent, kPause);
  remote.line.sent.clear();
  ShowFile(remote.s, "EMPTY", false);
  EXPECT_EQ(remote.line.sent, "");
}

TEST(TextFileTest, TwentyTwoLinesThenMoreThenThePause) {
  RemoteSession remote;
  remote.dir.Write("T22", Lines(22));
  remote.line.Type("\r\r");
  ShowFile(remote.s, "T22", true);
  // The Enter that answers More leaves the cursor on the prompt's line.
  EXPECT_EQ(remote.line.sent, Sent(1, 22) + kMore + Erase(31) + kPause);
}

TEST(TextFileTest, TwentyThirdLineIsWrittenOverThePrompt) {
  RemoteSession remote;
  remote.dir.Write("T23", Lines(23));
  remote.line.Type("\r\r");
  ShowFile(remote.s, "T23", true);
  EXPECT_EQ(remote.line.sent, Sent(1, 22) + kMore + Erase(31) + "line 23\r\n" + kPause);
  int row = 1;
  while (row < 23 && remote.console.RowText(row) != "line 23") ++row;
  EXPECT_EQ(remote.console.RowText(row - 1), "");
  EXPECT_EQ(remote.console.RowText(row - 2), "line 22");
}

TEST(TextFileTest, StopAtMoreStillPausesWithoutTheEndPause) {
  RemoteSession remote;
  remote.dir.Write("T30", Lines(30));
  remote.line.Type("N\r\r");
  ShowFile(remote.s, "T30", false);
  EXPECT_EQ(remote.line.sent, Sent(1, 22) + kMore + "N" + Erase(32) + kPause);
  // The stop ends that display only: the next file is shown whole.
  remote.dir.Write("T3", Lines(3));
  remote.line.sent.clear();
  ShowFile(remote.s, "T3", false);
  EXPECT_EQ(remote.line.sent, Sent(1, 3));
}

TEST(TextFileTest, NonStopWithBlanksAroundTheLetters) {
  RemoteSession remote;
  remote.dir.Write("T50", Lines(50));
  remote.line.Type(" n S \r");
  ShowFile(remote.s, "T50", false);
  EXPECT_EQ(remote.line.sent, Sent(1, 22) + kMore + " n S " + Erase(36) + Sent(23, 50));
}

TEST(TextFileTest, HelpShowsThreeLinesAndAsksAgain) {
  RemoteSession remote;
  remote.dir.Write("T23", Lines(23));
  remote.line.Type("h\r\r");
  ShowFile(remote.s, "T23", false);
  std::string help =
      "\r\n\"N\" will end the text display.\r\n\"NS\" will display text in non-stop mode.\r\n"
      "(Enter) or \"Y\" will display another 22 lines of text before a pause.\r\n";
  EXPECT_EQ(remote.line.sent, Sent(1, 22) + kMore + "h" + Erase(32) + help + kMore + Erase(31) + "line 23\r\n");
}

TEST(TextFileTest, FindsAFileWhoseNameDiffersInCaseAndStopsAtCtrlZ) {
  RemoteSession remote;
  remote.dir.Write("CASINO.TXT", "Welcome\r\n\x1a");
  ShowFile(remote.s, "Casino.TXT", false);
  EXPECT_EQ(remote.line.sent, "Welcome\r\n");
}

TEST(TextFileTest, CtrlZEndsTheTextWhereverItStands) {
  const struct {
    std::string text, sent;
  } kCases[] = {
      {"one\r\ntwo\x1a\r\nthree\r\n", "one\r\ntwo\r\n"},
      {"one\r\x1a\r\nthree\r\n", "one\r\n"},
      {"\x1aone\r\n", ""},
      {"one\r\n\r\x1a", "one\r\n\r\n"},
  };
  for (const auto& c : kCases) {
    RemoteSession remote;
    remote.dir.Write("F", c.text);
    ShowFile(remote.s, "F", false);
    EXPECT_EQ(remote.line.sent, c.sent) << c.text;
  }
}

// Shown non-stop where nobody watches the local screen, lines go to the
// caller a block at a time: he gets the same bytes as when the sysop
// watches, for plain and coloured files, with or without graphics, lines
// ending in LF alone or CR LF, a CR inside a line, a line longer than a
// piece of the file, a last line with no line end, and an end mark far on.
TEST(TextFileTest, NonStopTheCallerGetsTheSameBytesWithOrWithoutTheSysopsScreen) {
  std::string text = Lines(30) + "an \x1b[1;31mANSI\x1b[0m line\r\nLF only\nCR\rinside\r\n" +
                     std::string(70000, 'w') + "\r\n";
  for (int i = 0; i < 3000; ++i) text += "filler line " + std::to_string(i) + (i % 7 == 0 ? "\n" : "\r\n");
  const std::string texts[] = {text + "no line end", text + "end \x1a mark\r\nnever shown\r\n"};
  for (const std::string& file : texts) {
    for (bool plain : {false, true}) {
      for (bool graphics : {false, true}) {
        std::string sent[2];
        for (bool headless : {false, true}) {
          RemoteSession remote(graphics);
          remote.s.HeadlessConsole = headless;
          remote.dir.Write("F", file);
          remote.line.Type("ns\r\r");
          (plain ? ShowPlainFile : ShowFile)(remote.s, "F", true);
          sent[headless] = remote.line.sent;
        }
        EXPECT_EQ(sent[0], sent[1]) << plain << graphics;
        EXPECT_NE(sent[1].find("filler line 2999\r\n"), std::string::npos);
        EXPECT_EQ(sent[1].find("never shown"), std::string::npos);
        EXPECT_EQ(sent[1].find(plain ? "\x1b[1;31mANSI" : "ANSI\x1b[0m line"), plain ? std::string::npos : sent[1].find("ANSI"));
      }
    }
  }
}

// The block way reads 64 bytes at a time and copies a line in pieces of
// 64: a control byte, a CR alone or a CR LF split between two of those, at
// every place of one, and lines of every length up to two pieces and past,
// are shown as the general way shows them.
TEST(TextFileTest, NonStopControlBytesAndLineEndsAtEveryPlaceOfThe64ByteReads) {
  const std::string oddities[] = {"\r", "\r\r", "\x7f", "\x01", "\x1b[1;31m", "\x80\xff", "\t\n", "\r\n\r\n", "\n"};
  std::vector<size_t> places;
  for (size_t at = 0; at < 140; at += at < 70 || at >= 120 ? 1 : 7) places.push_back(at);
  for (const std::string& odd : oddities) {
    for (size_t at : places) {
      std::string file = Lines(22) + std::string(at, 'x') + odd + "y\r\n" + std::string(60, 'z') + "\n\n" + Lines(3);
      for (bool plain : {false, true}) {
        std::string sent[2];
        for (bool headless : {false, true}) {
          RemoteSession remote(true);
          remote.s.HeadlessConsole = headless;
          remote.dir.Write("F", file);
          remote.line.Type("ns\r\r");
          (plain ? ShowPlainFile : ShowFile)(remote.s, "F", true);
          sent[headless] = remote.line.sent;
        }
        ASSERT_EQ(sent[0], sent[1]) << plain << " at " << at << " " << odd;
      }
    }
  }
  // What that is, once, for the plain way.
  RemoteSession remote;
  remote.s.HeadlessConsole = true;
  remote.dir.Write("F", Lines(22) + "a\rb\x7f\r\r\nc\x1b\n\r\n" + std::string(70, 'w') + "\r");
  remote.line.Type("ns\r\r");
  ShowPlainFile(remote.s, "F", true);
  EXPECT_EQ(remote.line.sent, Sent(1, 22) + kMore + "ns" + Erase(33) + "a b  \r\nc \r\n\r\n" + std::string(70, 'w') + "\r\n" + kPause);
}

// A caller whose line takes a second to send each 16 KB: a listing shown
// non-stop, a block at a time or not, still ends when his time is up.
TEST(TextFileTest, NonStopTheTimeLimitEndsTheListingWithOrWithoutTheSysopsScreen) {
  class SlowLine : public testing_support::FakeLine {
   public:
    explicit SlowLine(testing_support::FakeClock& clock) : clock_(clock) {}
    void Write(std::string_view bytes) override {
      FakeLine::Write(bytes);
      clock_.Advance(1);
    }

   private:
    testing_support::FakeClock& clock_;
  };
  std::string sent[2];
  for (bool headless : {false, true}) {
    RemoteSession remote;
    remote.dir.Write("PCBOARD.SYS", testing_support::DropFileFields{}.Bytes());
    auto slow = std::make_unique<SlowLine>(remote.clock);
    SlowLine& caller = *slow;
    platform::BufferedLine line(std::move(slow));
    remote.s.caller.line = &line;
    remote.s.HeadlessConsole = headless;
    remote.s.call.PlayerArrived = true;
    remote.s.time.Grant(5);
    remote.dir.Write("F", Lines(5000));
    caller.Type("ns\r");
    EXPECT_TRUE(remote.Ends([&] { ShowPlainFile(remote.s, "F", true); })) << headless;
    EXPECT_EQ(caller.sent.find("line 5000\r\n"), std::string::npos) << headless;
    EXPECT_TRUE(caller.sent.ends_with("CAUTION: Auto return to BBS in (0) min.!\a\r\n\r\n"
                                      "               Have a good afternoon, JOHN. Returning to the BBS ...\r\n"))
        << headless;
    sent[headless] = caller.sent;
  }
  EXPECT_EQ(sent[0], sent[1]);
}

TEST(TextFileTest, MissingFileIsAFailureForTheTrap) {
  RemoteSession remote;
  EXPECT_THROW(ShowFile(remote.s, "NOWHERE", true), platform::Failure);
}

}  // namespace
}  // namespace door
