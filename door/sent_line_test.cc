/*
 * Checks that a line's text comes back whole however its pieces were folded into repeats, and that
 * a cleared line starts afresh.
 */
#include "door/sent_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace door {
namespace {

TEST(SentLineTest, GivesBackEveryPieceInOrder) {
  using Pieces = std::vector<std::pair<std::string, std::string>>;
  const struct {
    Pieces pieces;
    std::string text;
  } kCases[] = {
      {{}, ""},
      {{{"\x1b[1;37m", "Searching "}, {"", "JOHN"}}, "\x1b[1;37mSearching JOHN"},
      {{{"c", "."}, {"c", "."}, {"c", "."}}, "c.c.c."},
      // Equal text in another colour, and a colour split differently.
      {{{"a", "."}, {"a", "."}, {"b", "."}, {"b", "."}, {"a", "."}}, "a.a.b.b.a."},
      {{{"ab", "c"}, {"a", "bc"}, {"", "abc"}, {"abc", ""}}, "abcabcabcabc"},
      {{{"x", "1"}, {"", ""}, {"x", "1"}, {"", "-"}, {"x", "1"}}, "x1x1-x1"},
  };
  for (const auto& c : kCases) {
    SentLine line;
    // Repeats are recognised by their joined bytes, so "ab" with "c" and "a" with "bc" count as
    // the same piece, and the text must still come out right.
    for (const auto& [color, text] : c.pieces) line.Add(color, text);
    EXPECT_EQ(line.Text(), c.text);
  }
}

TEST(SentLineTest, ClearStartsANewLine) {
  SentLine line;
  for (int i = 0; i < 6553; ++i) line.Add("\x1b[1;37m", ".");
  // Each piece is a 7-byte colour sequence and one dot, 8 bytes in all, so the text is 52424 bytes
  // long.
  EXPECT_EQ(line.Text().size(), 6553u * 8);
  line.Clear();
  EXPECT_EQ(line.Text(), "");
  line.Add("", "Enter? ");
  EXPECT_EQ(line.Text(), "Enter? ");
}

}  // namespace
}  // namespace door
