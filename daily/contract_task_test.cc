#include "daily/contract_task.h"
#include "daily/repossession.h"
#include "daily/task_commit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/data_io.h"
#include "platform/failure.h"
#include "tests/crafted_files.h"
#include "tests/fakes.h"
#include "tests/faulty_data_io.h"
#include "tests/odd_players.h"
#include "records/player_merge.h"
#include "tests/temp_dir.h"

namespace daily {
namespace {

namespace crafted = testing_support::crafted;

using crafted::Contract;
using crafted::Player;
using testing_support::FakeClock;
using testing_support::ListRandom;
using testing_support::TempDir;

Player Named(const std::string& first, const std::string& last, float cash) {
  Player p;
  p.first = first;
  p.last = last;
  p.cash = cash;
  return p;
}

// The story lines of SKULNEWS, after its six header lines.
std::vector<std::string> Stories(const std::string& news) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (int line = 0; at < news.size(); ++line) {
    size_t end = news.find("\r\n", at);
    if (line >= 6) lines.push_back(news.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// A theft on the raw bytes against the same theft on the decoded record,
// merged into the stored one.
TEST(RobStored, OnTheBytesAsOnTheDecodedRecord) {
  for (const std::string& stored : testing_support::OddPlayerRecords(9, 2000)) {
    for (int amount : {0, 500, 25000}) {
      records::PlayerRecord victim = records::DecodePlayer(stored);
      records::PlayerRecord robbed = victim;
      float expected = std::clamp(victim.Cash, 0.0f, static_cast<float>(amount));
      robbed.Cash = victim.Cash - expected;
      robbed.FirstName = records::SpaceFree(victim.FirstName);
      robbed.LastName = records::SpaceFree(victim.LastName);
      std::string decoded_way = stored;
      records::MergeIntoStored(decoded_way, victim, robbed);

      std::string raw = stored;
      float taken = RobStored(raw, amount);
      ASSERT_EQ(raw, decoded_way) << testing::PrintToString(stored) << " " << amount;
      ASSERT_EQ(testing::PrintToString(taken), testing::PrintToString(expected));
    }
  }
}

// The writes and flushes of each file, by the file's name (a temporary
// one's name up to its first dot).
class WriteCounter : public testing_support::FaultyDataIo {
 public:
  WriteCounter() : FaultyDataIo(platform::SystemDataIo()) {}
  size_t WriteSome(const platform::DataHandle& h, std::string_view bytes, off_t offset) override {
    ++writes[Base(h.name)];
    return FaultyDataIo::WriteSome(h, bytes, offset);
  }
  void Sync(const platform::DataHandle& h) override {
    ++syncs[Base(h.name)];
    FaultyDataIo::Sync(h);
  }
  std::map<std::string, int> writes, syncs;

 private:
  static std::string Base(const std::string& name) { return name.substr(0, name.find('.')); }
};

// The loans' task held and carried out with the contracts leaves every file
// as the two tasks one after the other do, with one write and one flush of
// the player file and of the paper. The players: a loan due on his cash and
// robbed (of nothing left), one counted down and robbed, one due on his car
// with blanks in his names who hires, one robbed with no loan, one counted
// down named by no contract, and one due on his house (freed).
TEST(LoansHeldForTheContracts, EndAsTheTwoTasksOneAfterTheOther) {
  auto owing = [](Player p, float owed, char days) {
    p.owed = owed;
    p.days = days;
    return p;
  };
  Player spaced = Named("Mary Ann", "Van Dyke", 100);
  spaced.car = '2';
  Player homeowner = Named("Home", "Owner", 20);
  homeowner.house = '3';
  const Player broke = owing(Named("Cash", "Due", 5000), 900, '1'), counting = owing(Named("Still", "Owing", 40000), 300, '4'),
               saver = Named("Jane", "Roe", 30000), idle = owing(Named("Ned", "Kelly", 10), 5, '2');
  spaced = owing(spaced, 50, '1');
  homeowner = owing(homeowner, 75, '1');
  auto craft = [&](const TempDir& dir) {
    dir.Write("SKULUSER", crafted::Bytes({broke, counting, spaced, saver, idle, homeowner}));
    dir.Write("HOUSES", crafted::House("Shack", 6) + crafted::House("Villa", 3));
    dir.Write("JUMPLIST", Contract(1, 3, '2') + Contract(2, 3, '1') + Contract(4, 1, '3') + Contract(2, 4, '1'));
    dir.Write("SKULNEWS", "yesterday\r\n");
  };
  const std::vector<std::string> kFiles = {"SKULUSER", "HOUSES", "SKULNEWS", "SKULKTON.LOG", "JUMPLIST"};
  FakeClock clock;
  clock.SetDate(1990, 12, 24);
  auto files = [&](const TempDir& dir) {
    std::map<std::string, std::string> read;
    for (const std::string& name : kFiles) read[name] = dir.Exists(name) ? dir.Read(name) : "(none)";
    return read;
  };
  std::map<std::string, std::string> apart;
  {
    TempDir dir;
    craft(dir);
    ListRandom random({0.5, 0.25, 0.9, 0.1});
    DailyRun run(platform::SystemDataIo(), clock, random);
    RepossessionTask(run);
    ContractTask(run);
    apart = files(dir);
  }
  TempDir dir;
  craft(dir);
  WriteCounter io;
  ListRandom random({0.5, 0.25, 0.9, 0.1});
  DailyRun run(io, clock, random);
  HoldRepossessionTask(run);
  EXPECT_EQ(dir.Read("SKULUSER"), crafted::Bytes({broke, counting, spaced, saver, idle, homeowner}));
  ContractTask(run);
  EXPECT_EQ(files(dir), apart);
  EXPECT_EQ(io.writes["SKULUSER"], 1);
  EXPECT_EQ(io.syncs["SKULUSER"], 1);
  EXPECT_EQ(io.syncs["SKULNEWS"], 1);
  // Both tasks' stories, the loans' first; the first victim's loan took
  // his cash before the mercenary came.
  EXPECT_EQ(Stories(dir.Read("SKULNEWS")),
            (std::vector<std::string>{"The Boss' boys were seen re-possessing Cash Due's money!",
                                      "The Boss' boys were seen re-possessing MaryAnn VanDyke's car!",
                                      "The Boss' boys were seen re-possessing Home Owner's house!",
                                      "A guild member, hired by MaryAnn VanDyke, stole $ 0 from Cash Due!",
                                      "A guild member, hired by MaryAnn VanDyke, stole $ 5000 from Still Owing!",
                                      "A guild member, hired by Cash Due, stole $ 30000 from Jane Roe!",
                                      "A guild member, hired by Jane Roe, stole $ 2000 from Still Owing!"}));
}

class ContractTaskTest : public ::testing::Test {
 protected:
  ContractTaskTest() { clock.SetDate(1990, 12, 24); }

  void Run(std::vector<double> draws) {
    ListRandom random(std::move(draws));
    DailyRun run(platform::SystemDataIo(), clock, random);
    ContractTask(run);
    notes = run.notes;
  }

  TempDir dir;
  FakeClock clock;
  std::vector<std::string> notes;
};

TEST_F(ContractTaskTest, MissingOrEmptyContractsLeaveAnEmptyFile) {
  dir.Write("SKULUSER", crafted::Bytes({Named("John", "Doe", 100)}));
  Run({0.5});
  EXPECT_TRUE(dir.Exists("JUMPLIST"));
  EXPECT_EQ(dir.Read("JUMPLIST"), "");
  EXPECT_FALSE(dir.Exists("SKULNEWS"));
  dir.Write("JUMPLIST", std::string("\x01\x00", 2));  // not a whole record
  Run({0.5});
  EXPECT_EQ(dir.Read("JUMPLIST"), std::string("\x01\x00", 2));
  EXPECT_EQ(dir.Read("SKULUSER"), crafted::Bytes({Named("John", "Doe", 100)}));
}

// The story tells what was taken: all of a victim's cash when he held less
// than the mercenary's amount, nothing from one in debt, who stays in debt.
TEST_F(ContractTaskTest, RobsVictimsInContractOrderAndDeletesTheContracts) {
  Player jane = Named("Jane", "Roe", 50000);
  jane.stop_card = ' ';
  jane.turns = 0;
  Player debtor = Named("Ned", "Kelly", -50);
  dir.Write("SKULUSER", crafted::Bytes({Named("John", "Doe", 7), jane, Named("Mary Ann", "Smith", 10000), debtor}));
  dir.Write("JUMPLIST", Contract(2, 1, '2') + Contract(2, 3, '1') + Contract(3, 1, '3') + Contract(1, 1, '1') +
                            Contract(4, 1, '1'));
  // Draws: 0.5 of 40001 is 20000, not above the floor: 25000. 0.25 of
  // 20001 is 5000. 0.9 of 80001 is 72000, of which Mary Ann holds 10000.
  // 0 of 20001 is 0. 0.5 of 20001 is 10000, of which Ned holds nothing.
  Run({0.5, 0.25, 0.9, 0.0, 0.5});
  EXPECT_EQ(Stories(dir.Read("SKULNEWS")),
            (std::vector<std::string>{"A guild member, hired by John Doe, stole $ 25000 from Jane Roe!",
                                      "A guild member, hired by MaryAnn Smith, stole $ 5000 from Jane Roe!",
                                      "A guild member, hired by John Doe, stole $ 10000 from MaryAnn Smith!",
                                      "A guild member, hired by John Doe, stole $ 0 from John Doe!",
                                      "A guild member, hired by John Doe, stole $ 0 from Ned Kelly!"}));
  Player robbed = jane;
  robbed.cash = 20000;
  Player emptied = Named("MaryAnn", "Smith", 0);
  EXPECT_EQ(dir.Read("SKULUSER"), crafted::Bytes({Named("John", "Doe", 7), robbed, emptied, debtor}));
  EXPECT_FALSE(dir.Exists("JUMPLIST"));
  EXPECT_FALSE(dir.Exists(kContractsWorkName));
  EXPECT_TRUE(notes.empty());
}

TEST_F(ContractTaskTest, SkipsContractsTheFilesCannotHonour) {
  std::string players = crafted::Bytes({Named("John", "Doe", 900), Named("Jane", "Roe", 900)});
  dir.Write("SKULUSER", players);
  dir.Write("JUMPLIST", Contract(3, 1, '1') + Contract(0, 1, '1') + Contract(2, 3, '1') + Contract(2, -1, '1') +
                            Contract(2, 1, '0') + Contract(2, 1, '6') + Contract(1, 2, '1'));
  Run({0.01});  // 0.01 of 20001 is 200
  EXPECT_EQ(notes, (std::vector<std::string>{
                       "Contract 1 skipped: victim 3 is not in the player file.",
                       "Contract 2 skipped: victim 0 is not in the player file.",
                       "Contract 3 skipped: hirer 3 is not in the player file.",
                       "Contract 4 skipped: hirer -1 is not in the player file.",
                       "Contract 5 skipped: there is no mercenary '0'.",
                       "Contract 6 skipped: there is no mercenary '6'.",
                   }));
  EXPECT_EQ(dir.Read("SKULUSER"), crafted::Bytes({Named("John", "Doe", 700), Named("Jane", "Roe", 900)}));
  EXPECT_EQ(Stories(dir.Read("SKULNEWS")),
            std::vector<std::string>{"A guild member, hired by Jane Roe, stole $ 200 from John Doe!"});
}

// Thousands of contracts are carried out a few thousand at a time: a
// victim named again thousands of contracts later is robbed of what the
// earlier ones left, and the names of the later ones are read for them.
TEST_F(ContractTaskTest, AVictimOfThousandsOfContractsIsRobbedOfWhatTheEarlierOnesLeft) {
  dir.Write("SKULUSER", crafted::Bytes({Named("John", "Doe", 700), Named("Jane", "Roe", 1'000'050)}));
  std::string contracts;
  for (int n = 0; n < 6000; ++n) contracts += Contract(2, 1, '1');
  contracts += Contract(1, 2, '1');
  dir.Write("JUMPLIST", contracts);
  Run({0.01});  // 200 each
  const std::vector<std::string> stories = Stories(dir.Read("SKULNEWS"));
  ASSERT_EQ(stories.size(), 6001u);
  struct Case {
    size_t story;
    const char* text;
  };
  for (const Case& c : {Case{0, "A guild member, hired by John Doe, stole $ 200 from Jane Roe!"},
                        Case{4999, "A guild member, hired by John Doe, stole $ 200 from Jane Roe!"},
                        Case{5000, "A guild member, hired by John Doe, stole $ 50 from Jane Roe!"},
                        Case{5001, "A guild member, hired by John Doe, stole $ 0 from Jane Roe!"},
                        Case{5999, "A guild member, hired by John Doe, stole $ 0 from Jane Roe!"},
                        Case{6000, "A guild member, hired by Jane Roe, stole $ 200 from John Doe!"}})
    EXPECT_EQ(stories[c.story], c.text) << c.story;
  EXPECT_EQ(dir.Read("SKULUSER"), crafted::Bytes({Named("John", "Doe", 500), Named("Jane", "Roe", 0)}));
}

TEST_F(ContractTaskTest, ContractsLeftByAFailedRunAreFinishedFirstWithoutRepeats) {
  dir.Write("SKULUSER", crafted::Bytes({Named("John", "Doe", 90000), Named("Jane", "Roe", 90000)}));
  // The failed run had carried out its first contract and marked it.
  dir.Write(kContractsWorkName, Contract(1, 2, '*') + Contract(2, 1, '1'));
  dir.Write("JUMPLIST", Contract(1, 2, '1'));
  Run({0.5, 0.25});  // 10000, then 5000
  EXPECT_EQ(Stories(dir.Read("SKULNEWS")),
            (std::vector<std::string>{"A guild member, hired by John Doe, stole $ 10000 from Jane Roe!",
                                      "A guild member, hired by Jane Roe, stole $ 5000 from John Doe!"}));
  EXPECT_EQ(dir.Read("SKULUSER"), crafted::Bytes({Named("John", "Doe", 85000), Named("Jane", "Roe", 80000)}));
  EXPECT_FALSE(dir.Exists(kContractsWorkName));
  EXPECT_FALSE(dir.Exists("JUMPLIST"));
  ASSERT_EQ(notes.size(), 1u);
}

// A door that hires a mercenary while the run is under way: its contract
// is appended right after the run has taken the contracts aside.
class HiringDuringTheRun : public testing_support::FaultyDataIo {
 public:
  HiringDuringTheRun() : FaultyDataIo(platform::SystemDataIo()) {}
  void Rename(const std::string& from, const std::string& to) override {
    FaultyDataIo::Rename(from, to);
    if (from != "JUMPLIST") return;
    platform::DataFile file(*this, "JUMPLIST", platform::OpenMode::kAppend);
    AppendSome(file.handle(), Contract(1, 1, '5'));
  }
};

TEST_F(ContractTaskTest, AContractHiredDuringTheRunWaitsForTheNextRun) {
  dir.Write("SKULUSER", crafted::Bytes({Named("John", "Doe", 100)}));
  dir.Write("JUMPLIST", Contract(1, 1, '1'));
  HiringDuringTheRun io;
  ListRandom random({0.0});
  DailyRun run(io, clock, random);
  ContractTask(run);
  EXPECT_EQ(dir.Read("JUMPLIST"), Contract(1, 1, '5'));
  EXPECT_EQ(Stories(dir.Read("SKULNEWS")).size(), 1u);
}

TEST_F(ContractTaskTest, ARunThatFailsMidWayIsFinishedFromItsJournalWithoutRepeats) {
  const std::string before = crafted::Bytes({Named("John", "Doe", 90000), Named("Jane", "Roe", 90000)});
  const std::string robbed = crafted::Bytes({Named("John", "Doe", 70000), Named("Jane", "Roe", 85000)});
  // Writes: the journal's first line, the plan, the records as they come
  // out, the records (one run of them), their mark, the paper. The failure
  // comes before any record is written, after all of them but before their
  // mark, or after the mark.
  struct Case {
    int failing_write;
    std::string players_left;
  };
  for (const Case& c : {Case{3, before}, Case{5, robbed}, Case{6, robbed}}) {
    dir.Write("SKULUSER", before);
    dir.Write("JUMPLIST", Contract(1, 2, '1') + Contract(2, 1, '1') + Contract(1, 2, '1'));
    for (const char* left : {kJournalName, "SKULNEWS"}) std::remove(left);
    testing_support::FaultyDataIo io(platform::SystemDataIo());
    {
      ListRandom random({0.5, 0.25, 0.5});  // 10000, 5000, 10000
      DailyRun run(io, clock, random);
      io.FailCall(testing_support::FaultyDataIo::Call::kWrite, c.failing_write,
                  testing_support::FaultyDataIo::Fault::kIoError);
      EXPECT_THROW(ContractTask(run), platform::Failure);
    }
    EXPECT_EQ(dir.Read("SKULUSER"), c.players_left) << c.failing_write;
    {
      ListRandom random({0.99});  // a second draw would steal more
      DailyRun run(platform::SystemDataIo(), clock, random);
      run.journal.Load();
      ASSERT_EQ(run.journal.State(kContractTask), TaskState::kPlanned);
      ApplyTask(run, kContractTask, run.journal.Plan(kContractTask));
    }
    EXPECT_EQ(dir.Read("SKULUSER"), robbed) << c.failing_write;
    EXPECT_EQ(Stories(dir.Read("SKULNEWS")).size(), 3u);
    EXPECT_FALSE(dir.Exists(kContractsWorkName));
  }
}

}  // namespace
}  // namespace daily
