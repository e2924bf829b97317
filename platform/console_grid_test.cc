/*
 * Prints to a grid and checks cells, colours and cursor where the rules meet: the last column, the
 * window's bottom row and controls within text.
 */
#include "platform/console_grid.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(GridConsoleTest, TextPastTheLastColumnWrapsAndScrollsTheWindow) {
  GridConsole grid;
  grid.SetWindow(1, 3);
  grid.MoveTo(2, 1);
  grid.Print("top\r\n");
  grid.SetColor(14, 1);
  grid.MoveTo(3, 79);
  grid.Print("abc");
  // The a and b fill columns 79 and 80 of row 3; c then wraps at the window's bottom, which moves
  // both rows up one.
  EXPECT_EQ(grid.RowText(2), std::string(78, ' ') + "ab");
  EXPECT_EQ(grid.RowText(1), "top");
  EXPECT_EQ(grid.RowText(3), "c");
  EXPECT_EQ(grid.At(3, 1).foreground, 14);
  // The row scrolled in is blank in the colours of the moment.
  EXPECT_EQ(grid.At(3, 80).foreground, 14);
  EXPECT_EQ(grid.At(3, 80).background, 1);
  EXPECT_EQ(grid.At(2, 1).foreground, 7);
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(grid.Column(), 2);
  EXPECT_EQ(grid.RowText(4), "");
}

TEST(GridConsoleTest, AFullRowWrapsOnlyWithTheNextCharacter) {
  GridConsole grid;
  grid.Print(std::string(80, 'x'));
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.Column(), 81);
  grid.Print("\r\ny");
  EXPECT_EQ(grid.RowText(2), "y");
  grid.Print(std::string(80, 'z') + "w");
  // The y holds column 1, so 79 of the z's fit and the last one wraps ahead of the w.
  EXPECT_EQ(grid.RowText(2), "y" + std::string(79, 'z'));
  EXPECT_EQ(grid.RowText(3), "zw");
}

TEST(GridConsoleTest, ControlsInsideText) {
  GridConsole grid;
  grid.Print("ab\bX\rY\a\nZ");
  // X overwrites b after the backspace and Y overwrites a after the CR; the LF keeps column 2, so
  // Z lands there.
  EXPECT_EQ(grid.RowText(1), "YX");
  EXPECT_EQ(grid.RowText(2), " Z");
  grid.SetColor(12, 2);
  grid.Print("more\fq");
  EXPECT_EQ(grid.RowText(1), "q");
  EXPECT_EQ(grid.RowText(2), "");
  EXPECT_EQ(grid.At(25, 80).background, 2);
  // Other control characters are shown as characters.
  grid.Print("\x1b\t");
  EXPECT_EQ(grid.At(1, 2).ch, '\x1b');
  EXPECT_EQ(grid.At(1, 3).ch, '\t');
}

}  // namespace
}  // namespace platform
