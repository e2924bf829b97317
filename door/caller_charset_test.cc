// A whole opening to a caller on a UTF-8 terminal, against the same call in
// the PC character set.

#include <gtest/gtest.h>

#include "door/exit_path.h"
#include "door/output.h"
#include "tests/door_harness.h"

namespace door {
namespace {

using testing_support::DoorHarness;
using testing_support::DropFileFields;

// The bytes the caller receives from the opening, with box lines and an
// accented letter in the hall of fame.
std::string Opening(const std::string& charset) {
  DoorHarness door;
  DropFileFields drop;
  drop.graphics = "Y";
  door.WriteDropFile(drop);
  door.dir.Write("SKULBRAG", "\xC9\xCD\xBB Caf\x82 \xB0\r\n");
  door.session.site.CallerCharset = charset;
  door.script = "\r\r\r";
  door.hang_up_when_done = false;
  door.Run([](Session& s) {
    SendCentered(s, Color::kWhite, "\xDA\xC4\xC4\xBF");
    ReturnToBoard(s);
  });
  return door.Sent();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

TEST(CallerCharsetTest, Utf8CallerGetsEachPcCharacterAsUtf8AndTheSameColumns) {
  std::string pc = Opening("cp437");
  std::string utf8 = Opening("utf8");
  // The default is the PC set byte for byte: the Enter symbol, the file, the centred box.
  EXPECT_NE(pc.find("Please press (\x1b[1;35m <\xC4\xC4\xD9 \x1b[1;37m) to continue? "), std::string::npos);
  EXPECT_NE(pc.find("\xC9\xCD\xBB Caf\x82 \xB0\r\n"), std::string::npos);
  EXPECT_NE(pc.find(std::string(38, ' ') + "\xDA\xC4\xC4\xBF\r\n"), std::string::npos);

  const std::pair<std::string, std::string> glyphs[] = {
      {"\xC4", "\u2500"}, {"\xD9", "\u2518"}, {"\xC9", "\u2554"}, {"\xCD", "\u2550"}, {"\xBB", "\u2557"},
      {"\x82", "\u00e9"}, {"\xB0", "\u2591"}, {"\xDA", "\u250c"}, {"\xBF", "\u2510"},
  };
  std::string expected = pc;
  for (const auto& [byte, text] : glyphs) expected = Replaced(expected, byte, text);
  EXPECT_EQ(utf8, expected);
  // Centred by characters: the same 38 blanks before the four box characters.
  EXPECT_NE(utf8.find(std::string(38, ' ') + "\u250c\u2500\u2500\u2510\r\n"), std::string::npos);
}

}  // namespace
}  // namespace door
