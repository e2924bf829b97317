/*
 * Runs one table of texts through Lower, Upper and TrimRight, so that each row shows what all
 * three do with the same bytes.
 */
#include "platform/text_case.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TextCaseTest, LettersChangeCaseAndNothingElseDoes) {
  // The tab row shows that TrimRight stops at a tab.
  struct Case {
    std::string_view text, lower, upper, trimmed;
  } cases[] = {
      {"", "", "", ""},
      {"   ", "   ", "   ", ""},
      {"COM1: Door32", "com1: door32", "COM1: DOOR32", "COM1: Door32"},
      {" Tab\t ", " tab\t ", " TAB\t ", " Tab\t"},
      {"\x82\xe9 ", "\x82\xe9 ", "\x82\xe9 ", "\x82\xe9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lower(c.text), c.lower) << c.text;
    EXPECT_EQ(Upper(c.text), c.upper) << c.text;
    EXPECT_EQ(TrimRight(c.text), c.trimmed) << c.text;
  }
}

}  // namespace
}  // namespace platform
