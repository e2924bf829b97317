/*
 * Writes small and large texts to a file, reads them back through the string form of Next and
 * compares the lines. The large text spans several pieces, so the reader has to refill its buffer
 * and carry unfinished lines over.
 */
#include "platform/text_line_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/temp_dir.h"

namespace platform {
namespace {

std::vector<std::string> LinesOf(const std::string& text) {
  testing_support::TempDir dir;
  dir.Write("LOG", text);
  DataFile file(SystemDataIo(), "LOG", OpenMode::kRead);
  // The reader keeps a reference to the handle, so the file must live as long as the reader does.
  TextLineReader lines(SystemDataIo(), file.handle());
  std::vector<std::string> got;
  for (std::string line; lines.Next(line);) got.push_back(line);
  return got;
}

TEST(TextLineReaderTest, LinesEndAtLfWithTheirCrDropped) {
  // Only a CR right before LF goes: the one inside "cr\rinside" stays.
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } kCases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"\r\n\r\nOn 12-19-1990 at 14:05:33 -\r\n", {"", "", "On 12-19-1990 at 14:05:33 -"}},
      {"cr\rinside\r\n", {"cr\rinside"}},
  };
  for (const auto& c : kCases) EXPECT_EQ(LinesOf(c.text), c.lines) << c.text;
}

TEST(TextLineReaderTest, LinesAcrossPiecesComeWholeAndEveryLineIsRead) {
  std::string text;
  std::vector<std::string> expected;
  // Lines of every length around the piece size, so that ends fall on
  // every side of a piece's edge.
  for (size_t length = 0; text.size() < 3 * TextLineReader::kPiece; length += 997) {
    // The index at the end makes each line different, so a lost or repeated line shows.
    expected.push_back(std::string(length % (TextLineReader::kPiece + 3), 'x') + std::to_string(expected.size()));
    text += expected.back() + "\r\n";
  }
  EXPECT_EQ(LinesOf(text), expected);
}

TEST(TextLineReaderTest, AMissingFileHasNoLines) {
  testing_support::TempDir dir;
  DataFile file(SystemDataIo(), "NOSUCH", OpenMode::kRead);
  ASSERT_FALSE(file.open());
  // With no open file Fill gives up before it reads, and Next finds nothing held.
  TextLineReader lines(SystemDataIo(), file.handle());
  std::string line = "kept";
  EXPECT_FALSE(lines.Next(line));
}

}  // namespace
}  // namespace platform
