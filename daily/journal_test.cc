/*
 * Drives the daily journal through files on disk: one Journal writes steps, then a fresh one loads
 * the same file and must report the same state, plan and images, as a rerun after a kill would.
 * LargePlan supplies a plan too big for one write, MakeStreamed hands the same plan over item by
 * item, and Gathered puts a loaded plan together again for ExpectSamePlan. Failing writes,
 * hand-written journals and files cut at each byte show where a step stops counting. Each test
 * declares its TempDir first, so it outlives the journals in it.
 */
#include "daily/journal.h"

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "tests/faulty_data_io.h"
#include "tests/temp_dir.h"

namespace daily {
namespace {

using testing_support::FaultyDataIo;

// A plan of many pieces' worth of text, with bytes of every kind in it.
TaskPlan LargePlan() {
  TaskPlan plan;
  for (int n = 1; n <= 2000; ++n) {
    // Over 2000 records `n % 256` takes each byte value: record 10 is all line ends and record 256
    // all zeros, so neither may be taken for the end of a line or a string. The two bytes changed
    // below keep `after` different from `before` throughout: record 10 already has a line end at 3
    // but differs at 69, and record 255 already has 0xff at 69 but differs at 3.
    std::string before(70, static_cast<char>(n % 256)), after = before;
    after[3] = '\n';
    after[69] = '\xff';
    plan.players.push_back({n, before, after});
  }
  plan.houses.push_back({7, std::string(782, ' '), std::string(782, '\0')});
  plan.stories = {"a story", "another story"};
  plan.paper_at = 1234;
  // The entries come to 144,890 bytes: 8 fixed characters in each of 12,000, and 48,890 digits.
  // That is more than two pieces of 64 KB, which the tests that count pieces or fail a write rely
  // on.
  for (int n = 0; n < 12000; ++n) plan.log_entries += "entry " + std::to_string(n) + "\r\n";
  plan.log_at = 99;
  plan.files.push_back({"TENMOST", "line one\r\nline two\r\n"});
  plan.cut_log = true;
  plan.removals = {"JUMPLIST.RUN"};
  plan.deliveries.push_back({"out", "out/BETA", "ALPHA20808.SKL", "board\tALPHA\n"});
  plan.moves.push_back({"in/x y.SKL", "in/bad/x y.SKL"});
  plan.notes = {"a note"};
  plan.has_crime_lord = true;
  plan.crime_lord = "Big Boss";
  return plan;
}

// Fits only plans shaped like LargePlan's: one house numbered 7, one file, one delivery and one
// move, compared with literals in places. Change LargePlan and these must follow. The sizes are
// asserted before anything is indexed, and a failed ASSERT leaves this helper only, not the test
// that called it.
void ExpectSamePlan(const TaskPlan& read, const TaskPlan& written) {
  ASSERT_EQ(read.players.size(), written.players.size());
  for (size_t i = 0; i < read.players.size(); ++i) {
    EXPECT_EQ(read.players[i].number, written.players[i].number);
    EXPECT_EQ(read.players[i].before, written.players[i].before);
    EXPECT_EQ(read.players[i].after, written.players[i].after);
  }
  ASSERT_EQ(read.houses.size(), 1u);
  EXPECT_EQ(read.houses[0].number, 7);
  EXPECT_EQ(read.houses[0].after, written.houses[0].after);
  EXPECT_EQ(read.stories, written.stories);
  EXPECT_EQ(read.paper_at, written.paper_at);
  EXPECT_EQ(read.log_entries, written.log_entries);
  EXPECT_EQ(read.log_at, written.log_at);
  ASSERT_EQ(read.files.size(), 1u);
  EXPECT_EQ(read.files[0].bytes, written.files[0].bytes);
  EXPECT_TRUE(read.cut_log);
  EXPECT_EQ(read.removals, written.removals);
  ASSERT_EQ(read.deliveries.size(), 1u);
  EXPECT_EQ(read.deliveries[0].stage, "out");
  EXPECT_EQ(read.deliveries[0].box, "out/BETA");
  EXPECT_EQ(read.deliveries[0].name, "ALPHA20808.SKL");
  EXPECT_EQ(read.deliveries[0].bytes, "board\tALPHA\n");
  ASSERT_EQ(read.moves.size(), 1u);
  EXPECT_EQ(read.moves[0].from, "in/x y.SKL");
  EXPECT_EQ(read.moves[0].to, "in/bad/x y.SKL");
  EXPECT_EQ(read.notes, written.notes);
  EXPECT_TRUE(read.has_crime_lord);
  EXPECT_EQ(read.crime_lord, written.crime_lord);
}

// What the journal gives of `task`'s plan: what Load held of it, and the
// items it left in the journal, read back before those held.
TaskPlan Gathered(const Journal& journal, int task) {
  // A copy, as Plan gives a const reference and the items read back are added to it. Since Load
  // may hold a plan's items or leave them in the journal, the joined plan compares the same either
  // way.
  TaskPlan plan = journal.Plan(task);
  std::vector<RecordChange> players;
  journal.ReadStreamedPlayers(task, [&](const RecordChange& change) { players.push_back(change); });
  plan.players.insert(plan.players.begin(), players.begin(), players.end());
  journal.ReadStreamedHouses(task, [&](const RecordChange& change) { plan.houses.push_back(change); });
  std::vector<std::string> stories;
  journal.ReadStreamedStories(task, [&](std::string_view story) { stories.emplace_back(story); });
  plan.stories.insert(plan.stories.begin(), stories.begin(), stories.end());
  std::string entries;
  journal.ReadStreamedLog(task, [&](std::string_view piece) {
    entries += piece;
    return true;
  });
  plan.log_entries.insert(0, entries);
  return plan;
}

// A rerun holds none of a plan's many items: they are read back from the
// journal as they are needed.
void ExpectItemsLeftInTheJournal(const Journal& journal, int task) {
  EXPECT_TRUE(journal.Plan(task).players.empty());
  EXPECT_TRUE(journal.Plan(task).houses.empty());
  EXPECT_TRUE(journal.Plan(task).stories.empty());
  EXPECT_TRUE(journal.Plan(task).log_entries.empty());
  EXPECT_TRUE(journal.HasStreamedStories(task));
  EXPECT_TRUE(journal.HasStreamedLog(task));
}

// The writing journal goes out of scope before the second one loads, so whatever is read back can
// only have come from the file.
TEST(JournalTest, APlanWrittenInPiecesReadsBackWhole) {
  testing_support::TempDir dir;
  TaskPlan plan = LargePlan();
  {
    Journal journal(platform::SystemDataIo());
    journal.Begin("12-20-2026");
    journal.Record(1, plan);
  }
  Journal journal(platform::SystemDataIo());
  journal.Load();
  EXPECT_EQ(journal.day(), "12-20-2026");
  EXPECT_EQ(journal.State(1), TaskState::kPlanned);
  ExpectItemsLeftInTheJournal(journal, 1);
  EXPECT_EQ(journal.StreamedPlayers(1), (std::pair{1, 2000}));
  ExpectSamePlan(Gathered(journal, 1), plan);
}

TEST(JournalTest, APlanCutShortAfterSomePiecesIsNoPlanAndGoesBeforeTheNext) {
  testing_support::TempDir dir;
  TaskPlan plan = LargePlan();
  {
    FaultyDataIo io(platform::SystemDataIo());
    Journal journal(io);
    journal.Begin("12-20-2026");
    // The day's line, two pieces of the plan, then the disk fails.
    io.FailCall(FaultyDataIo::Call::kWrite, 4, FaultyDataIo::Fault::kIoError);
    EXPECT_THROW(journal.Record(1, plan), platform::Failure);
  }
  // One piece of 64 KB is 65,536 bytes, so a size above 100,000 shows that more than one piece of
  // the plan was in the file before the failure. Without this the test could pass on a plan that
  // never began.
  EXPECT_GT(dir.Read(kJournalName).size(), 100'000u);
  Journal journal(platform::SystemDataIo());
  journal.Load();
  EXPECT_EQ(journal.State(1), TaskState::kNone);
  EXPECT_TRUE(journal.Plan(1).players.empty());
  // Recorded by the journal that loaded the broken file, so the new plan has to start where the
  // last whole step ends, after the day's line. Were the torn pieces left in front of it, the load
  // below would stop at them and find no plan.
  journal.Record(1, plan);

  Journal again(platform::SystemDataIo());
  again.Load();
  EXPECT_EQ(again.State(1), TaskState::kPlanned);
  ExpectSamePlan(Gathered(again, 1), plan);
}

// LargePlan's players' changes, stories and log entries handed over as
// they are made, an entry or less at a time, the rest of it filled in
// meanwhile.
void MakeStreamed(TaskPlan& plan, const PlanStream& stream) {
  TaskPlan whole = LargePlan();
  for (const RecordChange& change : whole.players) stream.player(change);
  for (const std::string& story : whole.stories) stream.story(story);
  std::string_view entries = whole.log_entries;
  // Pieces of 11 bytes do not keep to the entries: the first is "entry 0" with its line end, 9
  // bytes, and the first 2 of the next entry. The last piece holds the 9 bytes left over, as
  // `substr` stops at the end.
  for (size_t at = 0; at < entries.size(); at += 11) stream.log(entries.substr(at, 11));
  // The rest is filled in only after the items have been streamed, and what was streamed is then
  // cleared, because a plan streams its players' changes or holds them, never both. The houses
  // stay in `plan`; Record moves them out.
  plan = whole;
  plan.players.clear();
  plan.stories.clear();
  plan.log_entries.clear();
}

TEST(JournalTest, AStreamedPlanReadsBackAsTheWholeOne) {
  testing_support::TempDir dir;
  {
    Journal journal(platform::SystemDataIo());
    journal.Begin("12-20-2026");
    TaskPlan plan;
    // The lambda fills in the same `plan` that Record was given by reference, which is how the
    // parts that follow the items reach the journal.
    journal.Record(1, plan, [&](const PlanStream& s) { MakeStreamed(plan, s); });
    EXPECT_TRUE(plan.stories.empty());
    // Its lots freed stay in the journal once it is recorded, not in memory.
    EXPECT_TRUE(plan.houses.empty());
    EXPECT_EQ(journal.StreamedHouses(1), (std::pair{7, 7}));
    EXPECT_TRUE(journal.HasStreamedStories(1));
    EXPECT_TRUE(journal.HasStreamedLog(1));
    std::vector<std::string> stories;
    // Read back through the journal that recorded them, with no Load between: the task is carried
    // out this way in the run that made the plan.
    journal.ReadStreamedStories(1, [&](std::string_view story) { stories.emplace_back(story); });
    EXPECT_EQ(stories, LargePlan().stories);
    std::string entries;
    journal.ReadStreamedLog(1, [&](std::string_view piece) {
      entries += piece;
      return true;
    });
    EXPECT_EQ(entries, LargePlan().log_entries);
    std::vector<RecordChange> players;
    journal.ReadStreamedPlayers(1, [&](const RecordChange& change) { players.push_back(change); });
    const TaskPlan whole = LargePlan();
    ASSERT_EQ(players.size(), whole.players.size());
    for (size_t i = 0; i < players.size(); ++i) {
      EXPECT_EQ(players[i].number, whole.players[i].number);
      EXPECT_EQ(players[i].before, whole.players[i].before);
      EXPECT_EQ(players[i].after, whole.players[i].after);
    }
    EXPECT_EQ(journal.StreamedPlayers(1), (std::pair{1, 2000}));
    // Read back until told to stop.
    int pieces = 0;
    // The first call returns true and the second false. The log needs at least three pieces of 64
    // KB, so a count of 2 means that reading stopped because it was told to, not because the log
    // ran out.
    journal.ReadStreamedLog(1, [&](std::string_view) { return ++pieces < 2; });
    EXPECT_EQ(pieces, 2);
    // A plan recorded whole streams nothing.
    journal.Record(2, LargePlan());
    // This holds only for the journal that recorded the plan, whose caller still has it in memory.
    // After a Load the items of a plan recorded whole are read from the journal like streamed
    // ones, so Gathered is used for both tasks below.
    EXPECT_FALSE(journal.HasStreamedStories(2));
    EXPECT_FALSE(journal.HasStreamedLog(2));
    EXPECT_EQ(journal.StreamedPlayers(2), (std::pair{0, 0}));
  }
  // A rerun reads both back from the journal's items, as they were made.
  Journal journal(platform::SystemDataIo());
  journal.Load();
  EXPECT_EQ(journal.State(1), TaskState::kPlanned);
  ExpectItemsLeftInTheJournal(journal, 1);
  ExpectSamePlan(Gathered(journal, 1), LargePlan());
  ExpectSamePlan(Gathered(journal, 2), LargePlan());
}

TEST(JournalTest, AStreamedPlanCutShortIsNoPlan) {
  testing_support::TempDir dir;
  {
    FaultyDataIo io(platform::SystemDataIo());
    Journal journal(io);
    journal.Begin("12-20-2026");
    // The day's line is the first write and a piece of the items the second, so the third fails
    // with the plan partly in the file and its closing line not yet there.
    io.FailCall(FaultyDataIo::Call::kWrite, 3, FaultyDataIo::Fault::kIoError);
    TaskPlan plan;
    EXPECT_THROW(journal.Record(1, plan, [&](const PlanStream& s) { MakeStreamed(plan, s); }), platform::Failure);
  }
  Journal journal(platform::SystemDataIo());
  journal.Load();
  EXPECT_EQ(journal.State(1), TaskState::kNone);
  EXPECT_TRUE(journal.Plan(1).stories.empty());
  EXPECT_TRUE(journal.Plan(1).log_entries.empty());
}

TEST(JournalTest, OfATaskDoneOnlyWhatItLeavesTheLaterTasksIsKept) {
  testing_support::TempDir dir;
  {
    Journal journal(platform::SystemDataIo());
    journal.Begin("12-20-2026");
    journal.Record(1, LargePlan());
    // Marks are not flushed, yet the next journal sees them: they are in the file once appended,
    // and the flush matters only for a crash of the machine.
    journal.Mark(1, TaskState::kApplied);
    journal.Mark(1, TaskState::kDone);
  }
  Journal journal(platform::SystemDataIo());
  journal.Load();
  ASSERT_EQ(journal.State(1), TaskState::kDone);
  const TaskPlan& done = journal.Plan(1);
  EXPECT_TRUE(done.players.empty());
  EXPECT_TRUE(done.houses.empty());
  EXPECT_TRUE(done.files.empty());
  EXPECT_TRUE(journal.HasStreamedStories(1));  // the day's paper has begun
  EXPECT_EQ(done.crime_lord, "Big Boss");
}

// A journal a run of the previous version left: a task's log entries in
// one line however long, and no records steps, so its records are merged
// again when the task is finished.
TEST(JournalTest, AJournalOfThePreviousVersionReadsAsItWasWritten) {
  testing_support::TempDir dir;
  std::string entries(100'000, 'e');
  // The old form is an `x` and two hex digits a byte, 65 being 'e'. The line is over 200,000
  // characters long, far more than the 72 KB JournalReader makes room for at first, so its buffer
  // has to grow to hand the line out whole. In the player line, 140 digits make a record of 70
  // bytes.
  std::string hex = "x";
  for (size_t i = 0; i < entries.size(); ++i) hex += "65";
  dir.Write(kJournalName, "day 12-20-2026\n2 player 4 x" + std::string(140, '0') + " x" + std::string(140, '1') +
                              "\n2 paper -1\n2 log " + hex + "\n2 logat 7\n2 planned\n");
  Journal journal(platform::SystemDataIo());
  journal.Load();
  ASSERT_EQ(journal.State(2), TaskState::kPlanned);
  // Taken from Plan itself, not read back: items in hex lines are held in memory after Load,
  // unlike those in frames.
  EXPECT_EQ(journal.Plan(2).log_entries, entries);
  EXPECT_EQ(journal.Plan(2).log_at, 7);
  ASSERT_EQ(journal.Plan(2).players.size(), 1u);
  EXPECT_EQ(journal.Plan(2).players[0].after, std::string(70, '\x11'));
  EXPECT_EQ(journal.Step(2, Records::kPlayers), nullptr);
  EXPECT_EQ(journal.BegunStep().first, 0);
}

// A frame of items whose bytes do not read as its header says is a step
// cut short, or damaged: the plan is not there, and nothing after it.
TEST(JournalTest, AFrameOfItemsThatDoesNotReadIsNoPlan) {
  testing_support::TempDir dir;
  // A length as four bytes, lowest first, right for the small numbers used here. The braces build
  // the string from its characters, so the three zero bytes stay in it.
  auto number = [](std::uint32_t n) { return std::string{static_cast<char>(n), 0, 0, 0}; };
  const std::string story = number(6) + "a tale";
  struct Case {
    const char* what;
    std::string frame;
  };
  // The sound frame is 4 bytes of length and 6 of text, 10 in all. With 13 in the header the frame
  // would swallow the line end and "1 " of the next line, and a 'p' would stand where its own line
  // end belongs. With 9, the story claims 6 bytes and has 5. The player change claims 70 bytes and
  // has 1.
  const Case cases[] = {
      {"as written", "1 items story 10\n" + story + "\n"},
      {"shorter than its header", "1 items story 13\n" + story + "\n"},
      {"no line end after it", "1 items story 10\n" + story + "x"},
      {"a story longer than the frame", "1 items story 9\n" + number(6) + "a tal\n"},
      {"a change cut short", "1 items player 9\n" + number(3) + number(70) + "x\n"},
      {"no bytes", "1 items log 0\n\n"},
  };
  for (const Case& c : cases) {
    // The lines after the frame are whole in each case, so finding no plan shows that reading
    // stopped at the bad frame and did not pick up again at "1 planned".
    dir.Write(kJournalName, "day 12-20-2026\n" + c.frame + "1 paper -1\n1 planned\n");
    Journal journal(platform::SystemDataIo());
    journal.Load();
    const bool sound = std::string(c.what) == "as written";
    ASSERT_EQ(journal.State(1), sound ? TaskState::kPlanned : TaskState::kNone) << c.what;
    if (!sound) continue;
    std::vector<std::string> stories;
    journal.ReadStreamedStories(1, [&](std::string_view s) { stories.emplace_back(s); });
    EXPECT_EQ(stories, std::vector<std::string>{"a tale"});
  }
}

TEST(JournalTest, ImagesOfManyPiecesReadBackInTheirOrder) {
  testing_support::TempDir dir;
  Journal journal(platform::SystemDataIo());
  journal.Begin("12-20-2026");
  TaskPlan plan;
  plan.players.push_back({1, std::string(70, ' '), std::string(70, 'x')});
  journal.Record(1, plan);
  auto image = [](int n) { return std::string(782, static_cast<char>(n % 256)); };
  // The range covers 3000 records of 782 bytes but only the 1500 odd ones get an image: a step may
  // lock records it does not change. The images come to 1,173,000 bytes, many pieces of 64 KB.
  journal.RecordImages(1, Records::kHouses, 0, 782 * 3000, [&](const ImageSink& put) {
    for (int n = 1; n <= 3000; n += 2) put(n, image(n));
  });
  // Put after the images, so Load reaches this mark only if it finds exactly where they end.
  journal.Mark(1, TaskState::kApplied);
  int next = 1;
  Journal again(platform::SystemDataIo());
  again.Load();
  ASSERT_NE(again.Step(1, Records::kHouses), nullptr);
  again.ReadImages(*again.Step(1, Records::kHouses), [&](int number, std::string_view bytes) {
    ASSERT_EQ(number, next);
    ASSERT_EQ(bytes, image(number));
    next += 2;
  });
  // The last image is number 2999, and 2 more makes 3001. This also catches images missing at the
  // end, which the checks inside the callback would not notice.
  EXPECT_EQ(next, 3001);
  EXPECT_EQ(again.State(1), TaskState::kApplied);
}

// Cut off at every byte from the records step on, the journal tells a
// door (from its last line) and a rerun (from the whole) the same: the step
// is begun from the moment its end line is whole until its mark is.
TEST(JournalTest, ARecordsStepIsBegunFromItsWholeEndLineUntilItsWholeMark) {
  testing_support::TempDir dir;
  platform::DataIo& io = platform::SystemDataIo();
  // An image made only of line ends: a door looking for the journal's last line must not take
  // these bytes for the ends of lines.
  const std::string three(70, '\n'), five(70, 'x');
  long long planned, imaged, marked;
  {
    Journal journal(io);
    journal.Begin("12-20-2026");
    TaskPlan plan;
    plan.houses.push_back({3, std::string(70, ' '), std::string(70, '\n')});
    journal.Record(2, plan);
    planned = static_cast<long long>(dir.Read(kJournalName).size());
    // In records of 70 bytes, 140 is where number 3 starts, and 210 bytes reach to the end of
    // number 5. Number 4 lies in the range without an image.
    journal.RecordImages(2, Records::kHouses, 140, 210, [&](const ImageSink& put) {
      put(3, three);
      put(5, five);
    });
    imaged = static_cast<long long>(dir.Read(kJournalName).size());
    journal.MarkWritten(2, Records::kHouses);
    marked = static_cast<long long>(dir.Read(kJournalName).size());
  }
  // Kept in memory because the loop overwrites the journal with a shorter copy each time round.
  const std::string whole = dir.Read(kJournalName);
  for (long long cut = planned; cut <= marked; ++cut) {
    dir.Write(kJournalName, whole.substr(0, static_cast<size_t>(cut)));
    const bool begun = cut >= imaged && cut < marked;
    std::optional<BegunRecords> tail = BegunRecordsAtEnd(io);
    ASSERT_EQ(tail.has_value(), begun) << cut;
    Journal journal(io);
    journal.Load();
    ASSERT_EQ(journal.BegunStep().first, begun ? 2 : 0) << cut;
    const RecordStep* read = journal.Step(2, Records::kHouses);
    // The step stays known once it is marked written, so at the last cut BegunStep gives 0 while
    // Step still finds it.
    ASSERT_EQ(read != nullptr, cut >= imaged) << cut;
    if (!begun) continue;
    EXPECT_EQ(tail->file, "HOUSES");
    EXPECT_EQ(tail->start, 140);
    EXPECT_EQ(tail->length, 210);
    EXPECT_EQ(journal.BegunStep().second, Records::kHouses);
    std::string images;
    journal.ReadImages(*read, [&](int number, std::string_view bytes) { images += std::to_string(number) + ":" + std::string(bytes); });
    EXPECT_EQ(images, "3:" + three + "5:" + five);
  }
  // A journal that does not exist has no last line, so a door finds nothing to finish and no error
  // is raised.
  EXPECT_FALSE(BegunRecordsAtEnd(io, "NOJOURNAL"));
}

}  // namespace
}  // namespace daily
