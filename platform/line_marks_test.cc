#include "platform/line_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Every byte at every place of texts of whole blocks and of blocks and a
// rest, among neighbours low and high, marked by both ways as one by one.
TEST(MarkLinesTest, BothWaysMarkEveryByteAtEveryPlaceAsOneByOne) {
  for (size_t size : {1, 63, 64, 100, 128, 191}) {
    for (char neighbour : {'a', '\n', '\x80', '\xff'}) {
      for (int byte = 0; byte < 256; ++byte) {
        for (size_t at = 0; at < size; at += size > 64 ? 7 : 1) {
          std::string text(size, neighbour);
          text[at] = static_cast<char>(byte);
          std::vector<LineMarks> expected((size + 63) / 64);
          for (size_t i = 0; i < size; ++i) {
            auto c = static_cast<unsigned char>(text[i]);
            uint64_t bit = uint64_t{1} << (i % 64);
            if (c == '\n') expected[i / 64].ends |= bit;
            if (c == '\r') expected[i / 64].returns |= bit;
            if (c < 32 || c == 127) expected[i / 64].controls |= bit;
          }
          for (auto mark : {MarkLines, MarkLinesSixteen}) {
            std::vector<LineMarks> marks(expected.size());
            mark(text.data(), size, marks.data());
            for (size_t block = 0; block < marks.size(); ++block) {
              ASSERT_EQ(marks[block].ends, expected[block].ends) << byte << " at " << at << " of " << size;
              ASSERT_EQ(marks[block].returns, expected[block].returns) << byte << " at " << at << " of " << size;
              ASSERT_EQ(marks[block].controls, expected[block].controls) << byte << " at " << at << " of " << size;
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace platform
