/*
 * Ranks the players by their stored goods and turns the first places into the day's lists.
 * ReadRanking feeds TopPlaces, PlanTopList gathers the finished texts in a plan, and its two
 * callers carry that plan out: TopListTask through the commit step, TopListsAgain by replacing the
 * files directly. The places read stay in run.first_ten, so RunFirstTen and RunTopTen, asked later
 * in the run, need no second pass over the players.
 */
#include "daily/top_list.h"

#include "daily/door_files.h"
#include "daily/task_commit.h"
#include "daily/hall_of_fame.h"
#include "daily/most_wanted.h"
#include "daily/ranking.h"
#include "platform/find_file.h"
#include "platform/replace_file.h"
#include "records/name_tables.h"
#include "records/player_fields.h"
#include "records/player_record.h"
#include "records/record_pass.h"
#include "platform/display_name.h"

namespace daily {
namespace {

// Every player's score, sorted, and the names of the first ten places,
// read from their records once the order is known.
struct Ranking {
  size_t players = 0;
  std::vector<RankEntry> first;
};

Ranking ReadRanking(platform::DataIo& io) {
  records::RecordFile players = records::OpenPlayerFile(io, false);
  int count = players.Count();
  // Each player's score, by number.
  std::vector<int> scores;
  scores.reserve(static_cast<size_t>(count));
  records::ForEachRecord(players, count, [&scores](int, std::string_view raw) {
    scores.push_back(records::StoredGoodsWhole(raw));
    return true;
  });
  // Scores are held for the whole file, but a record is decoded only for a place on the list, so a
  // large file costs one number a player.
  Ranking ranking;
  ranking.players = scores.size();
  for (const RankSlot& slot : FirstPlaces(scores, TopTen().size())) {
    records::ListedPlayer p = records::DecodeListed(players.Read(slot.number));
    ranking.first.push_back(
        {platform::DisplayName(records::SpaceFree(p.FirstName), records::SpaceFree(p.LastName)), slot.score});
  }
  players.Close();
  return ranking;
}

// Places past the last player keep a default Standing, whose empty name marks them as unfilled:
// with 3 players, top[0] to top[2] are set and the other seven are left.
TopTen TopPlaces(const std::vector<RankEntry>& first) {
  TopTen top;
  for (size_t k = 0; k < top.size() && k < first.size(); ++k) {
    records::Rank rank = records::RankFor(first[k].score);
    top[k] = Standing{first[k].name, rank.RankName, rank.Level};
  }
  return top;
}

}  // namespace

// The reference points into `run`, and a later PlanTopList replaces what it refers to.
const std::vector<RankEntry>& RunFirstTen(DailyRun& run) {
  if (!run.first_ten) run.first_ten = ReadRanking(run.io).first;
  return *run.first_ten;
}

TopTen RunTopTen(DailyRun& run) { return TopPlaces(RunFirstTen(run)); }

TaskPlan PlanTopList(DailyRun& run, const std::string& bulletin, Hall hall_day) {
  TaskPlan plan;
  if (bulletin.empty()) plan.notes.push_back("No bulletin name was given, so no bulletins were written.");
  // A game with no players yet still gets its lists, dated today, so that a
  // new board's first bulletins say when they were made.
  run.first_ten = ReadRanking(run.io).first;
  TopTen top = TopPlaces(*run.first_ten);
  // Taken once, so that every list of this plan shows the same moment.
  Stamp stamp{platform::DateText(run.clock.Today()), platform::TimeText(run.clock.Now())};

  plan.files.push_back({kTenMostName, JoinLines(TenMostLines(top, stamp))});
  HallOfFameUpdate hall;
  // Only kNextDay puts TOPSKUL in the plan. The other choice just decodes the file for the
  // bulletins, and a file that can't be read counts as empty.
  if (hall_day == Hall::kNextDay) {
    hall = UpdateHallOfFame(run.io, run.DailyCrimeLord);
    plan.files.push_back({kHallOfFameName, hall.bytes});
  } else {
    hall.hall = DecodeHallOfFame(ReadFileBytes(run.io, platform::FindDoorFile(kHallOfFameName)).value_or(""));
  }
  if (!bulletin.empty()) {
    plan.files.push_back({bulletin, JoinLines(PlainBulletinLines(top, stamp, hall.hall.all_time))});
    plan.files.push_back({bulletin + "G", JoinLines(ColourBulletinLines(top, stamp, hall.hall.all_time))});
  }
  // Without a SKULPERM there are no permanent lines, and SKULBRAG is still written.
  std::vector<std::string> permanent =
      ReadTextLines(run.io, platform::FindDoorFile(kPermanentName)).value_or(std::vector<std::string>{});
  plan.files.push_back({kUpdateName, JoinLines(UpdateLines(permanent, top, stamp))});
  return plan;
}

void TopListTask(DailyRun& run, const std::string& bulletin) {
  CommitWithHeld(run, kTopListTask, PlanTopList(run, bulletin, Hall::kNextDay));
}

// Files go out in plan order, TENMOST first, each replaced on its own with no commit step around
// them.
void TopListsAgain(DailyRun& run, const std::string& bulletin) {
  TaskPlan plan = PlanTopList(run, bulletin, Hall::kAsItStands);
  for (const auto& file : plan.files) platform::ReplaceFile(run.io, file.name, file.bytes);
  run.notes.insert(run.notes.end(), plan.notes.begin(), plan.notes.end());
}

}  // namespace daily
