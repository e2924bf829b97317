/*
 * Checks the newspaper's fixed texts and how Put builds the file. The story functions are compared
 * with exact strings. The Newspaper test works on a real file in a temporary directory with a
 * fixed date, and walks one paper through its day: replacing yesterday's, adding stories,
 * repairing a half-written end and writing a large batch.
 */
#include "daily/newspaper.h"

#include <gtest/gtest.h>

#include "platform/data_io.h"
#include "tests/fakes.h"
#include "tests/faulty_data_io.h"
#include "tests/temp_dir.h"

namespace daily {
namespace {

using testing_support::FakeClock;
using testing_support::ListRandom;
using testing_support::TempDir;

// The header as bytes, with CR LF after each of its six lines, the empty ones included. Its size
// is also used to work out story positions.
const std::string kHeader =
    "\r\n"
    "           T H E    D A I L E Y    C R I M E    S C E N E    P O S T\r\n"
    "-------------------------------------------------------------------------------\r\n"
    "Final edition for: 12-24-1990           $1.00 (you'll probably steal it anyway)\r\n"
    "-------------------------------------------------------------------------------\r\n"
    "\r\n";

TEST(NewspaperHeader, ChristmasEve1990) {
  std::vector<std::string> header = NewspaperHeader({1990, 12, 24});
  ASSERT_EQ(header.size(), 6u);
  EXPECT_EQ(header[3], "Final edition for: 12-24-1990           $1.00 (you'll probably steal it anyway)");
  EXPECT_EQ(header[2], std::string(79, '-'));
  EXPECT_EQ(header[4], header[2]);
  EXPECT_EQ(header[0], "");
  EXPECT_EQ(header[5], "");
}

TEST(CannedStory, ElevenStoriesOfOneToThreeLines) {
  // Lines per story, by index. A story added or rewrapped has to be changed here as well.
  const size_t lines[kCannedStoryCount] = {1, 2, 2, 2, 2, 3, 3, 3, 2, 3, 2};
  for (int i = 0; i < kCannedStoryCount; ++i) {
    EXPECT_EQ(CannedStory(i).size(), lines[i]) << i;
    for (const std::string& line : CannedStory(i)) EXPECT_LE(line.size(), 79u) << i;
  }
  EXPECT_EQ(CannedStory(0)[0], "No news is good news, especially around this town!");
  EXPECT_EQ(CannedStory(2)[0], " C-Mart's  having their annual  yellow light special sale,  so be");
  EXPECT_EQ(CannedStory(9)[2], "back so they could watch it.");
  EXPECT_EQ(CannedStory(10)[1], "and part of the proceeds go to the secret policeman's ball. (A paid ad).");
}

TEST(StoryLines, RepossessionAndTheft) {
  EXPECT_EQ(RepossessionStory("John Doe", "car"), "The Boss' boys were seen re-possessing John Doe's car!");
  // The space after the dollar sign comes from the number's text, and zero has it too.
  EXPECT_EQ(TheftStory("John Doe", 25000, "Jane Roe"), "A guild member, hired by John Doe, stole $ 25000 from Jane Roe!");
  EXPECT_EQ(TheftStory("A B", 0, "C D"), "A guild member, hired by A B, stole $ 0 from C D!");
}

class NewspaperTest : public ::testing::Test {
 protected:
  // The same date as in kHeader, which the whole-file comparisons rely on.
  NewspaperTest() { clock.SetDate(1990, 12, 24); }
  TempDir dir;
  FakeClock clock;
};

TEST_F(NewspaperTest, FirstStoriesReplaceYesterdaysPaperLaterOnesFollowAndARedoGivesTheSamePaper) {
  dir.Write("SKULNEWS", "yesterday's news\r\n");
  Newspaper news(platform::SystemDataIo(), clock);
  EXPECT_FALSE(news.NewsStarted());
  // Yesterday's file exists, but the day's paper has not been started, so its length is not used.
  EXPECT_EQ(news.NextAt(), -1);
  news.Put(-1, {"first"});
  EXPECT_TRUE(news.NewsStarted());
  long long at = news.NextAt();
  // "first" and its CR LF make 7 bytes after the header.
  EXPECT_EQ(at, static_cast<long long>(kHeader.size() + 7));
  news.Put(at, {"second", "third"});
  EXPECT_EQ(dir.Read("SKULNEWS"), kHeader + "first\r\nsecond\r\nthird\r\n");
  // A run that died while putting the later stories there puts them again.
  dir.Write("SKULNEWS", kHeader + "first\r\nsecond\r\nthi");
  // The file now ends in the middle of "third". The position is still the one just after "first",
  // so everything behind it is cut off and written again.
  news.Put(at, {"second", "third"});
  EXPECT_EQ(dir.Read("SKULNEWS"), kHeader + "first\r\nsecond\r\nthird\r\n");
  // A day of many contracts: more stories than one piece of the writes.
  std::vector<std::string> many;
  std::string joined;
  // The stories take 49 to 52 bytes each, about 155 KB in all, so Put needs three writes. Their
  // order and offsets must hold across them.
  for (int n = 0; n < 3000; ++n) {
    many.push_back("story " + std::to_string(n) + std::string(40, '.'));
    joined += many.back() + "\r\n";
  }
  news.Put(at, many);
  EXPECT_EQ(dir.Read("SKULNEWS"), kHeader + "first\r\n" + joined);
}

TEST(CannedStoryTest, DrawnFromEleven) {
  // The expected index is the fraction times 11, rounded down: 0.5 gives 5.5 and so 5, while 0.99
  // gives 10.89 and so 10, the last story.
  const std::pair<double, int> cases[] = {{0.0, 0}, {0.5, 5}, {0.99, 10}};
  for (auto [fraction, index] : cases) {
    ListRandom random({fraction});
    EXPECT_EQ(DrawCannedStory(random), index) << fraction;
  }
}

}  // namespace
}  // namespace daily
