/*
 * Pins the byte layout of a league record, the reading of a whole table and the lists worked out
 * from it. Alpha() is the standing the tests share: it is encoded, compared at literal offsets and
 * decoded again.
 */
#include "records/league_table.h"

#include <gtest/gtest.h>

#include "tests/temp_dir.h"

namespace records {
namespace {

// The text must fit the width: the difference is unsigned, so a longer text would ask for a huge
// string and throw.
std::string Pad(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

// The rank names and levels must be those RankFor gives for 20 and 13, since decoding derives them
// from the scores and the tests compare whole structs.
LeagueStanding Alpha() {
  return {"ALPHA", "Alpha BBS", 20808, "12-21-2026", "Joe Crook", 258,
          {{"Joe Crook", "Crime Lord", 5, 20}, {"Ann Dodger", "Prowler", 3, 13}}};
}

TEST(LeagueTableTest, ARecordIsLaidOutFieldByField) {
  std::string record = EncodeLeagueStanding(Alpha());
  ASSERT_EQ(record.size(), kLeagueRecordLength);
  EXPECT_EQ(record.substr(0, 8), Pad("ALPHA", 8));
  EXPECT_EQ(record.substr(8, 40), Pad("Alpha BBS", 40));
  // The length is passed because the literal holds zero bytes, at which a plain C string would
  // end.
  EXPECT_EQ(record.substr(48, 4), std::string("\x48\x51\x00\x00", 4));  // 20808
  EXPECT_EQ(record.substr(52, 10), "12-21-2026");
  EXPECT_EQ(record.substr(62, 30), Pad("Joe Crook", 30));
  EXPECT_EQ(record.substr(92, 2), std::string("\x02\x01", 2));  // 258
  EXPECT_EQ(record.substr(94, 31), Pad("Joe Crook", 31));
  // Place 1 starts at 94, so its score is at 94 + 31 = 125; place 2 starts at 127 and has its
  // score at 158.
  EXPECT_EQ(record.substr(125, 2), std::string("\x14\x00", 2));
  EXPECT_EQ(record.substr(127, 31), Pad("Ann Dodger", 31));
  EXPECT_EQ(record.substr(158, 2), std::string("\x0d\x00", 2));
  for (size_t k = 2; k < 10; ++k) EXPECT_EQ(record.substr(94 + 33 * k, 33), std::string(31, ' ') + std::string(2, '\0'));
  EXPECT_EQ(DecodeLeagueStanding(record), Alpha());
}

TEST(LeagueTableTest, TheFileIsItsWholeRecordsAndAMissingOneIsEmpty) {
  testing_support::TempDir dir;
  EXPECT_TRUE(ReadLeagueTable(platform::SystemDataIo()).empty());
  LeagueStanding beta{"BETA", "Beta", 20800, "12-13-2026", "No_one", 0, {}};
  std::string bytes = EncodeLeagueTable({Alpha(), beta});
  // The nine bytes added are too few for a record and must be dropped.
  dir.Write(kLeagueFileName, bytes + "cut short");
  EXPECT_EQ(ReadLeagueTable(platform::SystemDataIo()), (std::vector<LeagueStanding>{Alpha(), beta}));
  // A damaged record brings no control byte to a screen.
  std::string damaged = EncodeLeagueStanding(Alpha());
  // Byte 8 is the first of the name, the A of Alpha. It comes back as a blank, and a blank in
  // front is kept.
  damaged[8] = '\x1b';
  EXPECT_EQ(DecodeLeagueStanding(damaged).name, " lpha BBS");
}

TEST(LeagueTableTest, TheMostWantedAreTheHighestScoresOfEveryBoard) {
  LeagueStanding beta{"BETA", "Beta", 20800, "12-13-2026", "No_one", 0,
                      {{"Max Ax", "Crime Lord", 5, 22}, {"Sue Tie", "Prowler", 3, 13}, {"Al Low", "Thug", 0, 1}}};
  // Together the scores are 22, 20, 13, 13 and 1, so a count of 4 cuts off the 1.
  std::vector<LeagueWanted> wanted = LeagueMostWanted({Alpha(), beta}, 4);
  ASSERT_EQ(wanted.size(), 4u);
  EXPECT_EQ(wanted[0].place.name, "Max Ax");
  EXPECT_EQ(wanted[0].board_name, "Beta");
  EXPECT_EQ(wanted[1].place.name, "Joe Crook");
  EXPECT_EQ(wanted[2].place.name, "Ann Dodger");  // equal scores: the boards' order
  EXPECT_EQ(wanted[2].board_id, "ALPHA");
  EXPECT_EQ(wanted[3].place.name, "Sue Tie");
  EXPECT_EQ(SilentDays(beta, 20806), 0);
  // Seven days after day 20800 is the first day that counts as silent; the day before still gives
  // 0.
  EXPECT_EQ(SilentDays(beta, 20807), 7);
}

}  // namespace
}  // namespace records
