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

// Every byte at every place of texts short and long, read a few bytes or
// sixteen at a time (the last sixteen overlapping), among neighbours low
// and high.
TEST(WithoutControlBytesTest, EveryByteAtEveryPlace) {
  for (size_t length : {7, 16, 19, 33}) {
    for (unsigned char neighbour : {'a', ' ', '~', '\x80', '\xff'}) {
      for (int byte = 0; byte < 256; ++byte) {
        for (size_t at = 0; at < length; ++at) {
          std::string text(length, static_cast<char>(neighbour));
          text[at] = static_cast<char>(byte);
          std::string clean = text;
          if (byte < 32 || byte == 127) clean[at] = ' ';
          ASSERT_EQ(WithoutControlBytes(text), clean) << byte << " at " << at << " of " << length;
          std::string copy(length, '?');
          CopyBlankingControlBytes(copy.data(), text);
          ASSERT_EQ(copy, clean) << byte << " at " << at << " of " << length;
        }
      }
    }
  }
}

}  // namespace
}  // namespace platform
