/*
 * Runs CutLog on real files in a temporary directory and compares the log's bytes before and
 * after. Lines builds both the input and the expected rest, so a wrong cut point shows up as a
 * shifted line number. Two tests put FaultyDataIo in front of the system's file calls, one to make
 * a call fail and one to count reads.
 */
#include "daily/log_cut.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <set>
#include <string>

#include "platform/data_io.h"
#include "platform/failure.h"
#include "tests/faulty_data_io.h"
#include "tests/temp_dir.h"

namespace daily {
namespace {

using testing_support::TempDir;

const char kLog[] = "SKULKTON.LOG";

// Lines first..last as "line N", with every seventh line empty, CR LF ended.
std::string Lines(int first, int last) {
  std::string text;
  for (int n = first; n <= last; ++n) text += (n % 7 == 0 ? "" : "line " + std::to_string(n)) + "\r\n";
  return text;
}

TEST(CutLog, KeepsTheLastFiveHundredLines) {
  // 500 lines is the last size left alone. At 501 the first kept line is 501 - 500 + 1 = 2.
  struct Case {
    int lines;
    bool cut;
    int first_kept;
  } cases[] = {{0, false, 1}, {1, false, 1}, {500, false, 1}, {501, true, 2}, {800, true, 301}, {5000, true, 4501}};
  for (const Case& c : cases) {
    TempDir dir;
    std::string log = Lines(1, c.lines);
    dir.Write(kLog, log);
    LogCut result = CutLog(platform::SystemDataIo(), kLog, kLogCopyName);
    EXPECT_TRUE(result.found);
    EXPECT_EQ(result.cut, c.cut) << c.lines;
    EXPECT_EQ(dir.Read(kLog), c.cut ? Lines(c.first_kept, c.lines) : log) << c.lines;
    EXPECT_FALSE(dir.Exists(kLogCopyName));
  }
}

TEST(CutLog, LeavesAShortLogByteForByteWhateverItsLineEnds) {
  TempDir dir;
  std::string log = "a\nb\r\n\r\nno end";
  dir.Write(kLog, log);
  EXPECT_FALSE(CutLog(platform::SystemDataIo(), kLog, kLogCopyName).cut);
  EXPECT_EQ(dir.Read(kLog), log);
}

TEST(CutLog, WritesKeptLinesWithCrLfAndCountsAnUnendedLastLine) {
  TempDir dir;
  // The five lines are one, two, an empty one, four and five. With no LF at the very end, the
  // third LF from the back is the one after "two", so the kept part starts at the empty line.
  dir.Write(kLog, "one\ntwo\r\n\nfour\r\nfive");
  LogCut result = CutLog(platform::SystemDataIo(), kLog, kLogCopyName, 3);
  EXPECT_TRUE(result.cut);
  EXPECT_EQ(dir.Read(kLog), "\r\nfour\r\nfive\r\n");
}

TEST(CutLog, MissingLogStaysMissing) {
  TempDir dir;
  LogCut result = CutLog(platform::SystemDataIo(), kLog, kLogCopyName);
  EXPECT_FALSE(result.found);
  EXPECT_FALSE(dir.Exists(kLog));
  EXPECT_FALSE(dir.Exists(kLogCopyName));
}

TEST(CutLog, TheCopyIsAFileOfItsOwnNeverOnePlantedThere) {
  TempDir dir;
  dir.Write("elsewhere", "not the log\r\n");
  ASSERT_EQ(symlink("elsewhere", kLogCopyName), 0);
  dir.Write(kLog, Lines(1, 600));
  ASSERT_TRUE(CutLog(platform::SystemDataIo(), kLog, kLogCopyName).cut);
  EXPECT_EQ(dir.Read(kLog), Lines(101, 600));
  EXPECT_EQ(dir.Read("elsewhere"), "not the log\r\n");
  // The link is still listed, so the copy was written under another name and the link was neither
  // followed nor replaced.
  EXPECT_EQ(dir.Files(), (std::set<std::string>{kLog, kLogCopyName, "elsewhere"}));
}

TEST(CutLog, AFailedCopyLeavesTheLogWhole) {
  using testing_support::FaultyDataIo;
  // The three steps between reading the kept lines and the new log being in place. A failure at
  // any of them must throw and leave no copy behind.
  const FaultyDataIo::Call calls[] = {FaultyDataIo::Call::kWrite, FaultyDataIo::Call::kSync,
                                      FaultyDataIo::Call::kRename};
  for (FaultyDataIo::Call call : calls) {
    TempDir dir;
    dir.Write(kLog, Lines(1, 600));
    FaultyDataIo io(platform::SystemDataIo());
    io.FailCall(call, 1, FaultyDataIo::Fault::kNoSpace);
    EXPECT_THROW(CutLog(io, kLog, kLogCopyName), platform::Failure);
    EXPECT_EQ(dir.Read(kLog), Lines(1, 600));
    EXPECT_EQ(dir.Files(), std::set<std::string>{kLog});
  }
}

TEST(CutLog, OnlyTheEndOfALongLogIsRead) {
  TempDir dir;
  std::string log = Lines(1, 200000);  // about 2.5 MB
  dir.Write(kLog, log);
  testing_support::FaultyDataIo io(platform::SystemDataIo());
  ASSERT_TRUE(CutLog(io, kLog, kLogCopyName).cut);
  EXPECT_EQ(dir.Read(kLog), Lines(199501, 200000));
  // The kept lines are at most 13 bytes each, about 6.5 KB, so one 64 KB chunk finds them. The
  // last byte, that chunk and the forward read stay within the bound, while reading all 2.5 MB
  // would not.
  EXPECT_LE(io.Calls(testing_support::FaultyDataIo::Call::kRead), 4);
}

TEST(CutLog, StreamsALogOfLongLines) {
  TempDir dir;
  std::string text;
  // Each line takes 1002 bytes, so the kept 500 make 501000 bytes. Both the search backwards and
  // the read forwards need eight 64 KB chunks, and line starts fall anywhere within them.
  for (int n = 1; n <= 2000; ++n) text += std::string(1000, static_cast<char>('a' + n % 26)) + "\r\n";
  dir.Write(kLog, text);
  ASSERT_TRUE(CutLog(platform::SystemDataIo(), kLog, kLogCopyName).cut);
  EXPECT_EQ(dir.Read(kLog), text.substr(1500 * 1002));
}

}  // namespace
}  // namespace daily
