#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace platform {
namespace {

TEST(Cp437Test, TranslatesGlyphsToUtf8) {
  const std::pair<int, std::string> cases[] = {
      {'A', "A"},          {' ', " "},          {'~', "~"},          {0, " "},
      {1, "\u263A"},       {27, "\u2190"},      {127, "\u2302"},     {128, "\u00C7"},
      {176, "\u2591"},     {179, "\u2502"},     {196, "\u2500"},     {205, "\u2550"},
      {217, "\u2518"},     {218, "\u250C"},     {219, "\u2588"},     {225, "\u00DF"},
      {227, "\u03C0"},     {254, "\u25A0"},     {255, "\u00A0"},
  };
  for (const auto& [byte, utf8] : cases) EXPECT_EQ(Cp437Utf8(static_cast<unsigned char>(byte)), utf8) << byte;
}

TEST(Cp437Test, EveryByteHasItsOwnGlyphAndHighOnesMapBack) {
  std::set<std::string_view> seen;
  for (int b = 1; b < 256; ++b) {
    std::string_view glyph = Cp437Utf8(static_cast<unsigned char>(b));
    EXPECT_TRUE(seen.insert(glyph).second) << b;
    EXPECT_EQ(glyph.find('\x1b'), std::string_view::npos) << b;  // nothing reaches the terminal as a control
  }
  EXPECT_EQ(Cp437FromUnicode(0x00E9), 130);  // é
  EXPECT_EQ(Cp437FromUnicode(0x2500), 196);
  EXPECT_EQ(Cp437FromUnicode(0x263A), -1);   // low glyphs are control keys when typed
  EXPECT_EQ(Cp437FromUnicode(0x20AC), -1);   // the euro sign is not in the set
}

TEST(Cp437Test, Utf8TextTurnsIntoPcBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"Zo\u00EB", "Zo\x89"},
      {"Caf\u00E9 \u2500", "Caf\x82 \xC4"},
      {"\u20AC5", "?5"},                                          // no PC character
      {"Zo\x89", "Zo\x89"},                                      // PC bytes already
      {std::string("\xC3", 1), std::string("\xC3", 1)},          // cut short at the end
      {"plain", "plain"},
  };
  for (const auto& [utf8, pc] : cases) EXPECT_EQ(Cp437FromUtf8(utf8), pc) << utf8;
}

}  // namespace
}  // namespace platform
