/*
 * Runs the event log against real files in a temporary directory and compares the resulting bytes.
 * Write faults are injected through FaultyDataIo, which wraps the system's data access. The last
 * two tests fork, because the log lock has to work between processes: one has several writers
 * append at once, the other holds the lock in a child while the parent tries to append. The
 * children leave with _exit, so they do not go on into the test runner's own code.
 */
#include "records/event_log.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "tests/fakes.h"
#include "tests/faulty_data_io.h"
#include "tests/release_later.h"
#include "tests/temp_dir.h"

namespace records {
namespace {

using testing_support::FaultyDataIo;
using testing_support::TempDir;

TEST(EventLogTest, AnEntryIsThreeLines) {
  TempDir dir;
  AppendLogEntry(platform::SystemDataIo(), "Jane Roe bought a Mercy-Bends car.", "12-19-1990", "14:05:33");
  EXPECT_EQ(dir.Read("SKULKTON.LOG"), "\r\nOn 12-19-1990 at 14:05:33 -\r\nJane Roe bought a Mercy-Bends car.\r\n");
  testing_support::FakeClock clock;
  clock.SetDate(1991, 1, 2);
  clock.Set(7, 8, 9);
  AppendLogEntry(platform::SystemDataIo(), clock, "x");
  EXPECT_EQ(dir.Read("SKULKTON.LOG"),
            "\r\nOn 12-19-1990 at 14:05:33 -\r\nJane Roe bought a Mercy-Bends car.\r\n"
            "\r\nOn 01-02-1991 at 07:08:09 -\r\nx\r\n");
}

// Each case gives the log before, the byte to search from and the log expected after. The expected
// text is the same after one call and after two, since the second must find what the first wrote
// or found.
TEST(EventLogTest, EntriesWrittenOnceAreNotWrittenAgain) {
  const std::string first = LogEntry("The Boss' boys were seen re-possessing Jane Roe's car", "12-19-1990", "00:01:02");
  const std::string ours =
      first + LogEntry("Bob Lee hired a guild member, who was seen stealing $ 5 from Jane Roe", "12-19-1990", "00:01:03");
  const std::string other = LogEntry("Bob Lee bought a Lamp from the furniture store.", "12-19-1990", "00:01:04");
  struct Case {
    const char* what;
    std::string before;
    long long from;
    std::string after;
  };
  // 5 is the length of "old\r\n", so the search starts just behind it. 4000 is past the end of
  // these short logs, which sends the search back to byte 0. In the case with only the first entry
  // there, half a match does not count and both entries are written again.
  const Case cases[] = {
      {"no log yet", "", 0, ours},
      {"after what was there", "old\r\n", 5, "old\r\n" + ours},
      {"written already, another's entry since", "old\r\n" + ours + other, 5, "old\r\n" + ours + other},
      {"written already, the log cut since", ours + other, 4000, ours + other},
      {"the log cut since, not written", "new\r\n", 4000, "new\r\n" + ours},
      {"only the first of them there", "old\r\n" + first, 5, "old\r\n" + first + ours},
      {"the first of them there before, written after", first + other + ours, 0, first + other + ours},
  };
  // Whole, and in pieces: an entry to a piece, or pieces that split them.
  auto in_pieces = [&](size_t size) -> EntryPieces {
    // With 7 bytes to a piece the text searched for is only "\r\nOn 12", which begins each entry
    // here. In the last case it is found at `first` and at `other` before the real place, so those
    // two must be rejected by the comparison of all the pieces.
    return [&ours, size](const std::function<bool(std::string_view)>& take) {
      for (size_t at = 0; at < ours.size(); at += size)
        if (!take(std::string_view(ours).substr(at, size))) return;
    };
  };
  for (const Case& c : cases) {
    // Form 0 passes one string, form 1 pieces of the first entry's length, form 2 pieces of 7
    // bytes that split the entries.
    for (size_t form = 0; form < 3; ++form) {
      SCOPED_TRACE(std::string(c.what) + ", form " + std::to_string(form));
      TempDir dir;
      if (!c.before.empty()) dir.Write("SKULKTON.LOG", c.before);
      // An empty `before` creates no file, so the first case also checks that a missing log has
      // length 0.
      EXPECT_EQ(LogLength(platform::SystemDataIo()), static_cast<long long>(c.before.size()));
      // Twice, as a run killed after the write and run again does.
      for (int time = 0; time < 2; ++time) {
        if (form == 0) AppendLogEntriesOnce(platform::SystemDataIo(), ours, c.from);
        else AppendLogEntriesOnce(platform::SystemDataIo(), in_pieces(form == 1 ? first.size() : 7), c.from);
      }
      EXPECT_EQ(dir.Read("SKULKTON.LOG"), c.after);
    }
  }
}

TEST(EventLogTest, AFailedAppendLeavesNoPartOfTheEntry) {
  TempDir dir;
  dir.Write("SKULKTON.LOG", "old\r\n");
  FaultyDataIo io(platform::SystemDataIo());
  // The first append puts only part of the entry in the file and the next one fails, so there is
  // something to cut away. A failure on the first append alone would not test the cutting back.
  io.FailCall(FaultyDataIo::Call::kAppend, 1, FaultyDataIo::Fault::kShortWrite);
  io.FailCall(FaultyDataIo::Call::kAppend, 2, FaultyDataIo::Fault::kNoSpace);
  EXPECT_THROW(AppendLogEntry(io, "lost", "12-19-1990", "14:05:33"), platform::Failure);
  EXPECT_EQ(dir.Read("SKULKTON.LOG"), "old\r\n");
  // A short write alone is finished by the next one.
  io.FailCall(FaultyDataIo::Call::kAppend, 1, FaultyDataIo::Fault::kShortWrite);
  AppendLogEntry(io, "kept", "12-19-1990", "14:05:33");
  EXPECT_EQ(dir.Read("SKULKTON.LOG"), "old\r\n\r\nOn 12-19-1990 at 14:05:33 -\r\nkept\r\n");
}

// An entry here is 33 + 200 = 233 bytes. 281 of them, 65473 bytes, fit in the first write, as one
// more would pass 65536; the other 119 go into the second write, which fails. By then the first
// batch is in the log and has to be removed too.
TEST(EventLogTest, EntriesInPiecesFailingAfterTheFirstWritesLeaveNone) {
  TempDir dir;
  dir.Write("SKULKTON.LOG", "old\r\n");
  // More than one write's worth, the second of which fails.
  const std::string entry = LogEntry(std::string(200, 'x'), "12-19-1990", "14:05:33");
  EntryPieces entries = [&](const std::function<bool(std::string_view)>& take) {
    for (int n = 0; n < 400; ++n)
      if (!take(entry)) return;
  };
  FaultyDataIo io(platform::SystemDataIo());
  io.FailCall(FaultyDataIo::Call::kAppend, 2, FaultyDataIo::Fault::kNoSpace);
  EXPECT_THROW(AppendLogEntriesOnce(io, entries, 5), platform::Failure);
  EXPECT_EQ(dir.Read("SKULKTON.LOG"), "old\r\n");
}

TEST(EventLogTest, EntriesOfConcurrentWritersStayWhole) {
  TempDir dir;
  constexpr int kWriters = 4, kEntries = 50;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A long line, so that a torn write would show.
      std::string line = "writer " + std::to_string(w) + " " + std::string(3000, static_cast<char>('a' + w));
      for (int i = 0; i < kEntries; ++i) AppendLogEntry(platform::SystemDataIo(), line, "12-19-1990", "14:05:33");
      _exit(0);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::string log = dir.Read("SKULKTON.LOG");
  std::vector<int> seen(kWriters, 0);
  size_t at = 0;
  // Walks the log entry by entry: the writer's number is read behind the header, then the whole
  // entry expected from that writer is compared. Bytes of two writers mixed together fail at the
  // offset where the walk stands.
  while (at < log.size()) {
    std::string header = "\r\nOn 12-19-1990 at 14:05:33 -\r\nwriter ";
    ASSERT_EQ(log.compare(at, header.size(), header), 0) << "at byte " << at;
    // One digit is enough as long as there are at most ten writers.
    int w = log[at + header.size()] - '0';
    ASSERT_TRUE(w >= 0 && w < kWriters);
    std::string entry = LogEntry("writer " + std::to_string(w) + " " + std::string(3000, static_cast<char>('a' + w)),
                                 "12-19-1990", "14:05:33");
    ASSERT_EQ(log.compare(at, entry.size(), entry), 0) << "at byte " << at;
    ++seen[w];
    at += entry.size();
  }
  // Whole entries alone would not show a lost one, so each writer's 50 are counted as well.
  for (int count : seen) EXPECT_EQ(count, kEntries);
}

// Another process cuts the log (copy, then rename over it) while holding
// the lock. An entry written meanwhile must land in the new log: written
// into the old one it would be lost with the rename.
TEST(EventLogTest, AnEntryWaitsForTheCutAndGoesIntoTheNewLog) {
  TempDir dir;
  dir.Write("SKULKTON.LOG", "old\r\nlines\r\n");
  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  pid_t cutter = fork();
  ASSERT_GE(cutter, 0);
  if (cutter == 0) {
    // Taken before the byte is sent on `ready`, so the parent goes on only once the lock is held.
    // _exit runs no destructors; the lock goes when the process ends.
    LogLock lock(platform::SystemDataIo());
    (void)!write(ready[1], "r", 1);
    char byte = 0;
    (void)!read(go[0], &byte, 1);
    std::ofstream("SKUL____.QQQ", std::ios::binary) << "lines\r\n";
    platform::SystemDataIo().Rename("SKUL____.QQQ", "SKULKTON.LOG");
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  // The release has to come from another process, as this one is about to block in AppendLogEntry
  // until the cutter ends.
  pid_t releaser = testing_support::ReleaseLater(go[1]);
  ASSERT_GE(releaser, 0);
  AppendLogEntry(platform::SystemDataIo(), "new", "12-19-1990", "14:05:33");
  int status = 0;
  waitpid(cutter, &status, 0);
  waitpid(releaser, &status, 0);
  // Passes only because the log is opened after the lock is obtained; a handle opened earlier
  // would still refer to the file the rename replaced.
  EXPECT_EQ(dir.Read("SKULKTON.LOG"), "lines\r\n\r\nOn 12-19-1990 at 14:05:33 -\r\nnew\r\n");
}

}  // namespace
}  // namespace records
