#include "platform/printable.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(WithoutControlBytesTest, ControlBytesBecomeBlanksTheRestStays) {
  const std::pair<std::string, std::string> cases[] = {
      {"John", "John"},
      {"\x1b]0;owned\a", " ]0;owned "},
      {std::string("a\0b\r\n\x7f", 6), "a b   "},
      {"\x80\xb0\xff ~", "\x80\xb0\xff ~"},  // the PC character set's bytes
  };
  for (const auto& [text, clean] : cases) {
    EXPECT_EQ(WithoutControlBytes(text), clean) << text;
    std::string in_place = text;
    BlankControlBytes(in_place);
    EXPECT_EQ(in_place, clean) << text;
  }
}

}  // namespace
}  // namespace platform
