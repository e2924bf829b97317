#include "daily/top_list.h"

#include "daily/door_files.h"
#include "daily/task_commit.h"
#include "daily/hall_of_fame.h"
#include "daily/most_wanted.h"
#include "daily/ranking.h"
#include "platform/find_file.h"
#include "records/name_tables.h"
#include "records/player_record.h"
#include "records/record_pass.h"

namespace daily {
namespace {

std::vector<RankEntry> ReadRanking(platform::DataIo& io) {
  records::RecordFile players = records::OpenPlayerFile(io, false);
  int count = players.Count();
  std::vector<RankEntry> entries;
  entries.reserve(static_cast<size_t>(count));
  records::ForEachRecord(players, count, [&entries](int, std::string_view raw) {
    records::ListedPlayer p = records::DecodeListed(raw);
    entries.push_back({records::SpaceFree(p.FirstName) + " " + records::SpaceFree(p.LastName),
                       static_cast<int>(p.GoodsSum)});
    return true;
  });
  players.Close();
  return entries;
}

TopTen TopPlaces(const std::vector<RankEntry>& sorted) {
  TopTen top;
  for (size_t k = 0; k < top.size() && k < sorted.size(); ++k) {
    records::Rank rank = records::RankFor(sorted[k].score);
    top[k] = Standing{sorted[k].name, rank.RankName, rank.Level};
  }
  return top;
}

}  // namespace

TopTen CurrentTopTen(platform::DataIo& io) {
  std::vector<RankEntry> entries = ReadRanking(io);
  ExchangeSort(entries);
  return TopPlaces(entries);
}

TaskPlan PlanTopList(DailyRun& run, const std::string& bulletin) {
  TaskPlan plan;
  if (bulletin.empty()) plan.notes.push_back("No bulletin name was given, so no bulletins were written.");
  std::vector<RankEntry> entries = ReadRanking(run.io);
  if (entries.empty()) return plan;
  ExchangeSort(entries);
  TopTen top = TopPlaces(entries);
  Stamp stamp{platform::DateText(run.clock.Today()), platform::TimeText(run.clock.Now())};

  plan.files.push_back({kTenMostName, JoinLines(TenMostLines(top, stamp))});
  HallOfFameUpdate hall = UpdateHallOfFame(run.io, run.DailyCrimeLord);
  plan.files.push_back({kHallOfFameName, hall.bytes});
  if (!bulletin.empty()) {
    plan.files.push_back({bulletin, JoinLines(PlainBulletinLines(top, stamp, hall.hall.all_time))});
    plan.files.push_back({bulletin + "G", JoinLines(ColourBulletinLines(top, stamp, hall.hall.all_time))});
  }
  std::vector<std::string> permanent =
      ReadTextLines(run.io, platform::FindDoorFile(kPermanentName)).value_or(std::vector<std::string>{});
  plan.files.push_back({kUpdateName, JoinLines(UpdateLines(permanent, top, stamp))});
  return plan;
}

void TopListTask(DailyRun& run, const std::string& bulletin) {
  CommitTask(run, kTopListTask, PlanTopList(run, bulletin));
}

}  // namespace daily
