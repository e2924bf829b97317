#include "door/text_file.h"

#include <gtest/gtest.h>

#include "platform/failure.h"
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

TEST(TextFileTest, MissingFileIsAFailureForTheTrap) {
  RemoteSession remote;
  EXPECT_THROW(ShowFile(remote.s, "NOWHERE", true), platform::Failure);
}

}  // namespace
}  // namespace door
