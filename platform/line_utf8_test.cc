#include "platform/line_utf8.h"

#include <gtest/gtest.h>

#include "tests/fakes.h"

namespace platform {
namespace {

struct Utf8Caller {
  testing_support::FakeLine* inner = new testing_support::FakeLine;
  Utf8Line line{std::unique_ptr<Line>(inner)};

  // Every byte the door can read now.
  std::vector<int> ReadAll() {
    std::vector<int> bytes;
    while (line.ByteWaiting()) bytes.push_back(line.ReadByte());
    return bytes;
  }
};

TEST(Utf8LineTest, PcCharactersGoOutAsUtf8AndPlainBytesUnchanged) {
  Utf8Caller caller;
  caller.line.Write("\x1b[1;32m <\xC4\xC4\xD9 caf\x82\r\n\f\b \b");
  EXPECT_EQ(caller.inner->sent, "\x1b[1;32m <\u2500\u2500\u2518 caf\u00e9\r\n\f\b \b");
  EXPECT_EQ(caller.inner->writes, 1);
}

TEST(Utf8LineTest, KeysTypedInUtf8ArriveAsOnePcCharacterEach) {
  struct Case {
    std::string typed;
    std::vector<int> read;
  };
  const Case cases[] = {
      {"a\r", {'a', '\r'}},
      {"\u00e9\u00c7", {130, 128}},                  // two-byte letters
      {"\u2591\u2588", {176, 219}},                  // three-byte box characters
      {"\u20ac", {'?'}},                             // no PC character
      {"\U0001F600x", {'?', 'x'}},                   // four bytes
      {"\x82\r", {0x82, '\r'}},                      // a PC byte from a PC terminal passes
      {std::string("\xC3\r", 2), {0xC3, '\r'}},      // a lead byte cut short passes, the key after it too
      {std::string("\xE0\x81\x81", 3), {'?'}},       // an overlong form
      {std::string("\xFF\x80", 2), {0xFF, 0x80}},    // no UTF-8 at all
  };
  for (const Case& c : cases) {
    Utf8Caller caller;
    caller.inner->Type(c.typed);
    EXPECT_EQ(caller.ReadAll(), c.read) << c.typed;
  }
}

TEST(Utf8LineTest, ACharacterSplitAcrossReadsWaitsForItsLastByte) {
  Utf8Caller caller;
  caller.inner->Type("\xE2\x94");
  EXPECT_FALSE(caller.line.ByteWaiting());
  EXPECT_EQ(caller.line.ReadByte(), -1);
  EXPECT_TRUE(caller.line.CarrierPresent());
  caller.inner->Type("\x80z");
  EXPECT_EQ(caller.ReadAll(), (std::vector<int>{196, 'z'}));
}

TEST(Utf8LineTest, KeysHeldKeepTheCarrierUntilRead) {
  Utf8Caller caller;
  caller.inner->Type("ab");
  EXPECT_TRUE(caller.line.ByteWaiting());
  caller.inner->DropCarrier();
  EXPECT_TRUE(caller.line.CarrierPresent());
  EXPECT_EQ(caller.ReadAll(), (std::vector<int>{'a', 'b'}));
  EXPECT_FALSE(caller.line.CarrierPresent());
  caller.line.Close();
  EXPECT_TRUE(caller.inner->closed);
}

}  // namespace
}  // namespace platform
