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

// Lines blanked together hold what each blanked alone would: its line end
// kept (an LF, and a CR right before it or at the very end), every other
// control byte a blank.
TEST(BlankControlBytesInLinesTest, LineEndsStayEveryOtherControlByteIsBlanked) {
  const std::pair<std::string, std::string> cases[] = {
      {"one\r\ntwo\n", "one\r\ntwo\n"},
      {"a\rb\r\r\n\x1b[1m\x7f\n", "a b \r\n [1m \n"},
      {"\r\n\n\r", "\r\n\n\r"},
      {"tab\there\r", "tab here\r"},
      {"\x80\xff\r\r", "\x80\xff \r"},
  };
  for (const auto& [lines, clean] : cases) {
    std::string text = lines;
    BlankControlBytesInLines(text);
    EXPECT_EQ(text, clean) << lines;
  }
  // Every byte before a CR LF, an LF or a CR at every place of lines long
  // enough to be read sixteen bytes at a time.
  for (std::string end : {"\r\n", "\n", "\r"}) {
    for (int byte = 0; byte < 256; ++byte) {
      for (size_t at = 0; at < 40; ++at) {
        std::string text = std::string(40, 'a') + end + std::string(20, 'b') + "\r\n";
        text[at] = static_cast<char>(byte);
        std::string clean = text;
        bool line_end = byte == '\n' || (byte == '\r' && at + 1 < text.size() && text[at + 1] == '\n');
        if ((byte < 32 || byte == 127) && !line_end) clean[at] = ' ';
        if (end == "\r") clean[40] = ' ';  // a CR in the middle is no line end
        BlankControlBytesInLines(text);
        ASSERT_EQ(text, clean) << byte << " at " << at;
      }
    }
  }
}

}  // namespace
}  // namespace platform
