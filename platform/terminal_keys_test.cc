/*
 * Feeds ScanKey the bytes a terminal sends and checks the key it names, how many bytes it takes
 * and whether it asks for more. Keys() runs it over a whole string, scan after scan, while cases
 * about a single scan call it directly.
 */
#include "platform/terminal_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/console.h"

namespace platform {
namespace {

// Builds both characters from a list, since a plain literal would end at the null.
std::string F(char code) { return std::string{'\0', code}; }

// All the keys in `bytes`, as the console would read them when no more
// bytes follow.
std::vector<std::string> Keys(std::string_view bytes) {
  std::vector<std::string> keys;
  while (!bytes.empty()) {
    KeyScan scan = ScanKey(bytes, false);
    // Stands for the pause in which no more bytes came: the second scan has to settle on a key or
    // a drop.
    if (scan.incomplete) scan = ScanKey(bytes, true);
    EXPECT_GT(scan.used, 0u);
    // EXPECT_GT does not stop the test, and a scan that takes nothing would loop here forever.
    if (scan.used == 0) break;
    if (!scan.key.empty()) keys.push_back(scan.key);
    bytes.remove_prefix(scan.used);
  }
  return keys;
}

TEST(TerminalKeysTest, FunctionKeysInEveryCommonForm) {
  struct Case {
    std::string bytes;
    char code;
  };
  // The numbers skip 16: 15 is F5 and 17 is F6. In the last case the 1 after the semicolon means
  // no modifier, so it is still F5.
  const std::vector<Case> cases = {
      {"\033OP", key::kF1},    {"\033OQ", key::kF2},    {"\033OR", key::kF3},    {"\033OS", key::kF4},
      {"\033[11~", key::kF1},  {"\033[12~", key::kF2},  {"\033[13~", key::kF3},  {"\033[14~", key::kF4},
      {"\033[15~", key::kF5},  {"\033[17~", key::kF6},  {"\033[18~", key::kF7},  {"\033[19~", key::kF8},
      {"\033[20~", key::kF9},  {"\033[21~", key::kF10}, {"\033[[A", key::kF1},   {"\033[[B", key::kF2},
      {"\033[[C", key::kF3},   {"\033[[D", key::kF4},   {"\033[[E", key::kF5},   {"\033[1P", key::kF1},
      {"\033[15;1~", key::kF5},
  };
  for (const Case& c : cases) {
    KeyScan scan = ScanKey(c.bytes, false);
    EXPECT_EQ(scan.key, F(c.code)) << c.bytes.substr(1);
    EXPECT_EQ(scan.used, c.bytes.size()) << c.bytes.substr(1);
    EXPECT_FALSE(scan.incomplete);
  }
}

TEST(TerminalKeysTest, AltOneInItsForms) {
  // The digit 1 is 0x31, and with the top bit set it is 0xB1; the last form is that same number as
  // a UTF-8 character.
  for (std::string bytes : {"\0331", "\033!", "\xB1", "\xC2\xB1"}) {
    EXPECT_EQ(Keys(bytes), std::vector<std::string>{F(key::kAlt1)}) << bytes;
  }
}

TEST(TerminalKeysTest, OtherSequencesAreDroppedWhole) {
  // 4294967307 is 2^32 + 11, so in 32 bits it would wrap round to 11, the number of F1; held at
  // 10000 it matches no key.
  const std::vector<std::string> dropped = {
      "\033[A",    "\033[B",     "\033OA",   "\033[1;5C", "\033[1;2P", "\033O2P",  "\033[15;2~", "\033[24~",
      "\033[3~",   "\033[5~",    "\033[?1;2c", "\033[200~", "\033x",     "\033X",    "\033[[Z",    "\033[1 q",
      // Numbers far past any key's, which must not overflow.
      "\033[" + std::string(40, '9') + "~", "\033[4294967307~", "\033[1;" + std::string(30, '7') + "P",
  };
  for (const std::string& bytes : dropped) {
    // The k shows that the scan took exactly the sequence: one byte too many would swallow it, one
    // too few would leave a stray key before it.
    EXPECT_EQ(Keys(bytes + "k"), std::vector<std::string>{"k"}) << bytes.substr(1);
  }
  // Broken off, with nothing more to come.
  for (std::string bytes : {"\033[", "\033O", "\033[12", "\033[[", "\033[1;"}) {
    EXPECT_EQ(Keys(bytes), std::vector<std::string>{}) << bytes.substr(1);
  }
  // Broken off by a control byte, which is a key of its own.
  EXPECT_EQ(Keys("\033[1\r"), std::vector<std::string>{"\r"});
  // The three bytes ESC [ [ are dropped and the carriage return is left for the next scan.
  EXPECT_EQ(Keys("\033[[\r"), std::vector<std::string>{"\r"});
  EXPECT_EQ(Keys("\033O\r"), std::vector<std::string>{"\r"});
}

TEST(TerminalKeysTest, PlainKeysComeBackAsTheirByte) {
  EXPECT_EQ(Keys("a\r\x7f\b1!"), (std::vector<std::string>{"a", "\r", "\x7f", "\b", "1", "!"}));
  // The length is given because the text would otherwise end at the null, which is dropped.
  EXPECT_EQ(Keys(std::string("x\0y", 3)), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(Keys("\xC3\xA9\xE2\x94\x80"), (std::vector<std::string>{"\x82", "\xC4"}));  // é and ─
  EXPECT_EQ(Keys("\xE2\x82\xAC" "z"), std::vector<std::string>{"z"});                   // € has no PC byte
  EXPECT_EQ(Keys("\x82z"), (std::vector<std::string>{"\x82", "z"}));                    // a raw PC byte
  // 0xC3 wants a continuation byte and z is none, so it stands alone as a PC byte.
  EXPECT_EQ(Keys("\xC3z"), (std::vector<std::string>{"\xC3", "z"}));
}

TEST(TerminalKeysTest, EscapeAloneAndBeforeOtherKeys) {
  EXPECT_TRUE(ScanKey("\033", false).incomplete);
  KeyScan lone = ScanKey("\033", true);
  EXPECT_EQ(lone.key, "\033");
  EXPECT_EQ(lone.used, 1u);
  EXPECT_EQ(Keys("\033\033"), (std::vector<std::string>{"\033", "\033"}));
  EXPECT_EQ(Keys("\033\r"), (std::vector<std::string>{"\033", "\r"}));
  // The first ESC is a key because no sequence starts with two; the second opens an arrow key,
  // which is dropped.
  EXPECT_EQ(Keys("\033\033[A"), std::vector<std::string>{"\033"});
}

TEST(TerminalKeysTest, UnfinishedSequencesAskForMore) {
  for (std::string bytes : {"\033", "\033[", "\033[1", "\033[1;", "\033[[", "\033O", "\033O2", "\xC3", "\xE2\x94"}) {
    EXPECT_TRUE(ScanKey(bytes, false).incomplete) << bytes.substr(1);
  }
  // Finished, though no key: 1 is below the function key numbers, which start at 11.
  EXPECT_FALSE(ScanKey("\033[1~", false).incomplete);
}

}  // namespace
}  // namespace platform
