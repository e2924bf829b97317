#include "platform/find_text.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// The needle at every place of texts around the sixteen bytes looked at
// together, after near misses (first and last byte right, a middle one
// wrong) and with a second copy further on; and the small cases.
TEST(FindTextTest, FindsWhatFindFindsWhereverItStands) {
  const std::string needle = "JOHN Smith";
  const std::string miss = "JOHN Smxth";
  for (size_t length : {10, 16, 25, 40, 70}) {
    for (size_t at = 0; at + needle.size() <= length; ++at) {
      std::string text(length, '.');
      for (size_t k = 0; k + miss.size() <= at; k += 3) text.replace(k, miss.size(), miss);
      text.replace(at, needle.size(), needle);
      if (at + 2 * needle.size() + 1 <= length) text.replace(at + needle.size() + 1, needle.size(), needle);
      ASSERT_EQ(FindText(text, needle), at) << text;
      ASSERT_EQ(FindText(text, needle, at), at) << text;
      ASSERT_EQ(FindText(text, needle, at + 1), text.find(needle, at + 1)) << text;
    }
  }
  const struct {
    std::string text, needle;
    size_t from;
  } cases[] = {
      {"", "ab", 0}, {"abc", "", 1}, {"abc", "c", 0}, {"abc", "abcd", 0}, {"abc", "bc", 5}, {"xxxxxxxxxxxxxxxxxxab", "ab", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(FindText(c.text, c.needle, c.from), c.text.find(c.needle, c.from)) << c.text;
}

}  // namespace
}  // namespace platform
