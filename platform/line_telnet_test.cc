/*
 * Plays the caller on one end of a socket pair and runs a TelnetLine on the other. Output is
 * checked by reading the raw bytes at the caller's end, input by writing byte strings there and
 * draining the line. The input table holds the telnet rules: commands vanish, a doubled 255
 * becomes one, and a carriage return takes a line feed or NUL right after it along. Several cases
 * cut those sequences between writes.
 */
#include "platform/line_telnet.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/test_descriptors.h"

namespace platform {
namespace {

using testing::FdPair;

// A telnet line on one end of a socket pair; the test is the caller.
struct TelnetCall {
  TelnetCall() {
    EXPECT_TRUE(MakeSocketPair(pair));
    // Made in the body, because the descriptor exists only once the pair has been made.
    line = std::make_unique<TelnetLine>(pair.a, false);
  }
  // Sends each chunk separately and collects what the line makes of it.
  std::string Receive(const std::vector<std::string>& chunks) {
    std::string got;
    for (const std::string& chunk : chunks) {
      // The line is drained after each chunk, so a sequence cut in two has to survive in the
      // line's own state.
      testing::WriteAll(pair.b, chunk);
      while (line->ByteWaiting()) got += static_cast<char>(line->ReadByte());
    }
    return got;
  }

  // Declared before `line` and so destroyed after it: the line goes first, while the pair still
  // holds the descriptors.
  FdPair pair;
  std::unique_ptr<TelnetLine> line;
};

class TelnetLineTest : public ::testing::Test, public TelnetCall {};

TEST_F(TelnetLineTest, OffersCharacterModeOnceAtStart) {
  // Three commands of three bytes: WILL ECHO, then WILL and DO SUPPRESS-GO-AHEAD. That "hi"
  // follows directly shows that writing does not repeat the offer.
  EXPECT_EQ(testing::ReadCount(pair.b, 9), "\xFF\xFB\x01\xFF\xFB\x03\xFF\xFD\x03");
  line->Write("hi");
  EXPECT_EQ(testing::ReadCount(pair.b, 2), "hi");
}

TEST_F(TelnetLineTest, DoublesByte255OnOutputAndLeavesOthersAlone) {
  testing::ReadCount(pair.b, 9);
  // The literal is split because "\xFFb" would read b as another hex digit; the length 7 keeps the
  // NUL inside.
  line->Write(std::string("a\xFF" "b\r\n\0\xFE", 7));
  EXPECT_EQ(testing::ReadCount(pair.b, 8), std::string("a\xFF\xFF" "b\r\n\0\xFE", 8));
}

TEST(TelnetLineInputTest, StripsCommandsAndFoldsLineEnds) {
  struct Case {
    std::vector<std::string> chunks;
    std::string expected;
  };
  // Only a line feed or NUL directly after the carriage return is dropped: in "\r\xFF\xFB\x01\n" a
  // command stands between the two, so both stay.
  const std::vector<Case> cases = {
      {{"ab\xFF\xFB\x01" "cd"}, "abcd"},                        // WILL ECHO
      {{"\xFF\xFD\x03" "x\xFF\xFE\x22" "y"}, "xy"},             // DO, DONT
      {{"\xFF\xF1" "n\xFF\xF9"}, "n"},                          // NOP, GA
      {{"\xFF\xFF"}, "\xFF"},                                   // an escaped 255
      {{std::string("\xFF\xFA\x18\x00VT100\xFF\xF0z", 12)}, "z"},  // subnegotiation
      {{std::string("\xFF\xFA\x1F\x00\xFF\xFF\x00\x19\xFF\xF0q", 11)}, "q"},
      {{"a\r\nb"}, "a\rb"},
      {{std::string("a\r\0b", 4)}, "a\rb"},
      {{"\r\r\n"}, "\r\r"},
      {{"\rx\n"}, "\rx\n"},
      {{"\r\xFF\xFF"}, "\r\xFF"},
      {{"\r\xFF\xFB\x01\n"}, "\r\n"},
      // The same, split between reads.
      {{"a\r", "\nb"}, "a\rb"},
      {{"\r", "x"}, "\rx"},
      {{"\xFF", "\xFB", "\x01", "k"}, "k"},
      {{"\xFF\xFA\x18", "abc\xFF", "\xF0", "z"}, "z"},
      {{"\xFF\xFA", "\xFF", "\xFF\xFF\xF0", "w"}, "w"},
      {{"\xFF", "\xFF"}, "\xFF"},
      // A subnegotiation cut short by another command: the command ends it.
      {{"\xFF\xFA\x1F\x01\x50\xFF\xFB\x01" "ab"}, "ab"},
      {{"\xFF\xFA\x18", "\xFF", "\xF1" "c"}, "c"},
      {{"\xFF\xFA\x18\xFF\xFA\x18\x01\xFF\xF0" "d"}, "d"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // A fresh call for each case, so that a pending carriage return or command cannot leak into
    // the next.
    TelnetCall call;
    EXPECT_EQ(call.Receive(cases[i].chunks), cases[i].expected) << "case " << i;
  }
}

TEST_F(TelnetLineTest, CommandsAloneAreNoKeyWaiting) {
  testing::WriteAll(pair.b, "\xFF\xFD\x01\xFF\xFD\x03");
  EXPECT_FALSE(line->ByteWaiting());
  EXPECT_EQ(line->ReadByte(), -1);
  EXPECT_TRUE(line->CarrierPresent());
}

TEST_F(TelnetLineTest, CarrierLostWhenTheCallerDisconnects) {
  EXPECT_TRUE(line->CarrierPresent());
  pair.CloseB();
  EXPECT_FALSE(line->CarrierPresent());
}

}  // namespace
}  // namespace platform
