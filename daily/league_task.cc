/*
 * Runs a board's daily exchange with its league: it takes in the packets of other boards, sends
 * out its own and rewrites the standings and bulletins. PlanLeague reads and decides, and returns
 * a TaskPlan of moves, files, deliveries, stories and notes, which LeagueTask hands to CommitTask;
 * while planning, only folders are made. Import changes PlanLeague's table in place, so the
 * packets must be read before the standings are built from it. run.league must be set, as it is
 * used without a test.
 */
#include "daily/league_task.h"

#include <algorithm>
#include <set>

#include "daily/door_files.h"
#include "daily/hall_of_fame.h"
#include "daily/league_bulletin.h"
#include "daily/task_commit.h"
#include "daily/top_list.h"
#include "platform/failure.h"
#include "platform/find_file.h"
#include "platform/folders.h"
#include "platform/printable.h"
#include "records/league_table.h"
#include "records/name_tables.h"

namespace daily {
namespace {

constexpr char kRefusedLogName[] = "REFUSED.LOG";
constexpr size_t kRefusedLogLines = 200;

// Five characters are the least, so ".SKL" alone is not a packet name. Upper-casing a copy of the
// ending lets "forged.skl" count too; files with other endings stay in the inbound folder
// untouched.
bool IsPacketName(const std::string& name) {
  if (name.size() < 5) return false;
  std::string end = name.substr(name.size() - 4);
  for (char& c : end) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return end == ".SKL";
}

// A name from another machine, kept in bad/ only when it is plainly a
// file name.
std::string SafeName(const std::string& name) {
  bool plain = !name.empty() && name.size() <= 40 && name[0] != '.';
  for (char c : name)
    plain = plain && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                      c == '_' || c == '-');
  return plain ? name : "REFUSED.SKL";
}

// The paper's stories of the day so far, or none when it holds only the
// canned one the news check gave it.
std::vector<std::string> DayStories(DailyRun& run) {
  std::vector<std::string> lines =
      ReadTextLines(run.io, platform::FindDoorFile(kNewsName)).value_or(std::vector<std::string>{});
  // Only the number of lines in today's header matters here: that many are cut from the top of the
  // paper.
  size_t header = NewspaperHeader(run.clock.Today()).size();
  if (lines.size() <= header) return {};
  lines.erase(lines.begin(), lines.begin() + static_cast<long>(header));
  // The whole remainder is compared, so a canned story with anything after it counts as news.
  for (int k = 0; k < kCannedStoryCount; ++k)
    if (lines == CannedStory(k)) return {};
  if (lines.size() > records::kPacketStories) lines.resize(records::kPacketStories);
  return lines;
}

records::LeaguePacket OwnPacket(DailyRun& run, int today) {
  const records::League& league = run.league->league;
  records::LeaguePacket packet;
  packet.league = league.name;
  packet.board = league.board;
  packet.day = today;
  for (const RankEntry& e : RunFirstTen(run)) {
    if (packet.top.size() == records::kPacketPlaces) break;
    // A name that PacketText leaves empty is passed over without using up a place, so the next
    // crook moves up.
    if (records::PacketText(e.name, records::kPacketNameLength).empty()) continue;
    records::Rank rank = records::RankFor(e.score);
    packet.top.push_back({e.name, rank.RankName, rank.Level, e.score});
  }
  HallOfFame hall = DecodeHallOfFame(ReadFileBytes(run.io, kHallOfFameName).value_or(""));
  packet.lord = hall.all_time.name;
  packet.reign = hall.all_time.days;
  packet.stories = DayStories(run);
  return packet;
}

records::LeagueStanding StandingOf(const records::LeaguePacket& packet, const std::string& board_name) {
  return {packet.board, board_name, packet.day, platform::DateText(records::DateOfDay(packet.day)),
          packet.lord, packet.reign, packet.top};
}

// What the import has decided so far.
class Import {
 public:
  Import(DailyRun& run, TaskPlan& plan, std::vector<records::LeagueStanding>& table)
      : run_(run), plan_(plan), table_(table), league_(run.league->league) {
    bad_ = league_.inbound + "/bad";
    done_ = league_.inbound + "/done";
    platform::MakeFolder(bad_);
    platform::MakeFolder(done_);
    // Names already in bad/ are reserved first, so that no refused packet is given the name of an
    // earlier one. Moves are only planned here, so the folder does not show the names handed out
    // in this run; Refuse adds those to the set.
    for (const std::string& name : platform::RegularFilesIn(bad_)) taken_.insert(name);
  }

  // Works in two passes. The first reads each file and weeds out bad ones against the table as it
  // stood; the second goes by day, checks the kept bytes again and lets Accept change the table.
  // With days 20808 and 20807 from one board, 20807 goes first and both count; the other way round
  // 20807 would be refused as not newer. Of two packets for the same day, both can pass the first
  // check but only one the second.
  void ReadAll() {
    struct Received {
      std::string name, bytes;
      int day;
    };
    std::vector<Received> verified;
    for (const std::string& name : platform::RegularFilesIn(league_.inbound)) {
      if (!IsPacketName(name)) continue;
      std::string bytes;
      std::string problem = ReadHostile(league_.inbound + "/" + name, bytes);
      records::PacketVerdict verdict;
      if (problem.empty()) verdict = records::ReadPacket(bytes, Rules());
      if (!problem.empty() || !verdict.accepted) {
        Refuse(name, problem.empty() ? verdict.reason : problem);
        continue;
      }
      verified.push_back({name, std::move(bytes), verdict.packet.day});
    }
    // Oldest first, so that two days of one board both count.
    std::stable_sort(verified.begin(), verified.end(),
                     [](const Received& a, const Received& b) { return a.day < b.day; });
    for (const Received& r : verified) {
      // Again, against the standings the packets before it have moved on.
      records::PacketVerdict verdict = records::ReadPacket(r.bytes, Rules());
      if (verdict.accepted) Accept(r.name, verdict.packet);
      else Refuse(r.name, verdict.reason);
    }
  }

  void WriteRefusedLog() {
    if (refused_lines_.empty()) return;
    std::string name = bad_ + "/" + kRefusedLogName;
    std::vector<std::string> lines = ReadTextLines(run_.io, name).value_or(std::vector<std::string>{});
    lines.insert(lines.end(), refused_lines_.begin(), refused_lines_.end());
    // With 198 old lines and 5 new ones, the first 3 of the 203 go and the newest 200 stay.
    if (lines.size() > kRefusedLogLines) lines.erase(lines.begin(), lines.end() - kRefusedLogLines);
    plan_.files.push_back({name, JoinLines(lines)});
  }

  const std::vector<std::string>& stories() const { return stories_; }

 private:
  // The lambdas look into league_ and table_ when they are called, so last_day sees each standing
  // Accept has stored so far. They hold this, so the rules must not outlive the Import. A board
  // with no standing yet gives day 0, and an id outside the member list gives no key.
  records::PacketRules Rules() const {
    records::PacketRules rules;
    rules.league = league_.name;
    rules.board = league_.board;
    rules.key_of = [this](const std::string& id) -> std::optional<records::PublicKey> {
      const records::LeagueMember* m = league_.Member(id);
      if (m == nullptr) return std::nullopt;
      return m->key;
    };
    rules.last_day = [this](const std::string& id) {
      for (const records::LeagueStanding& s : table_)
        if (s.id == id) return s.day;
      return 0;
    };
    return rules;
  }

  // The size is looked at before a byte is read. A file that cannot be
  // read at all is this machine's trouble, not the packet's: the run fails
  // and the next one reads it again.
  std::string ReadHostile(const std::string& path, std::string& bytes) {
    platform::DataFile file(run_.io, path, platform::OpenMode::kRead);
    if (!file.open()) return "gone before it could be read";
    if (file.Length() > static_cast<off_t>(records::kPacketLimit)) return "larger than 64 KB";
    // One byte past the limit is asked for, so a file that grew after its size was looked at comes
    // back longer than the limit instead of being cut to fit it.
    bytes = platform::ReadUpTo(run_.io, file.handle(), records::kPacketLimit + 1, 0);
    file.Close();
    return "";
  }

  // Finds a free name by counting up: if "a.SKL" is taken the packet becomes "a.SKL.2", then
  // "a.SKL.3". The move needs the name exactly as it is on disk, while the note and the log get
  // text without control bytes.
  void Refuse(const std::string& name, const std::string& why) {
    std::string reason = platform::WithoutControlBytes(why);
    std::string kept = SafeName(name);
    for (int n = 2; taken_.count(kept); ++n) kept = SafeName(name) + "." + std::to_string(n);
    taken_.insert(kept);
    plan_.moves.push_back({league_.inbound + "/" + name, bad_ + "/" + kept});
    std::string shown = platform::WithoutControlBytes(name);
    plan_.notes.push_back("Refused " + shown + ": " + reason + "; moved to bad/" + kept + ".");
    refused_lines_.push_back(platform::DateText(run_.clock.Today()) + " " + platform::TimeText(run_.clock.Now()) +
                             " " + kept + ": " + reason);
  }

  // Call this only with a packet ReadPacket has accepted: member is used without a null test,
  // which relies on key_of giving keys to members alone. A known board's standing is replaced
  // where it is, a new board's is added at the end.
  void Accept(const std::string& name, const records::LeaguePacket& packet) {
    const records::LeagueMember* member = league_.Member(packet.board);
    records::LeagueStanding standing = StandingOf(packet, member->name);
    auto found = std::find_if(table_.begin(), table_.end(),
                              [&](const records::LeagueStanding& s) { return s.id == packet.board; });
    if (found == table_.end()) table_.push_back(standing);
    else *found = standing;
    // Named by what the signature vouches for, not by what the mailer was told.
    std::string kept = records::PacketFileName(packet.board, packet.day);
    plan_.moves.push_back({league_.inbound + "/" + name, done_ + "/" + kept});
    for (const std::string& story : packet.stories) stories_.push_back(member->name + ": " + story);
    plan_.notes.push_back("Accepted " + kept + " from " + member->name + " (" + std::to_string(packet.top.size()) +
                          " crooks, " + std::to_string(packet.stories.size()) + " stories).");
  }

  DailyRun& run_;
  TaskPlan& plan_;
  std::vector<records::LeagueStanding>& table_;
  const records::League& league_;
  std::string bad_, done_;
  std::set<std::string> taken_;
  // Gathered during ReadAll and written once after it, because the log is replaced as a whole.
  std::vector<std::string> refused_lines_;
  std::vector<std::string> stories_;
};

}  // namespace

TaskPlan PlanLeague(DailyRun& run, const std::string& bulletin) {
  const records::League& league = run.league->league;
  TaskPlan plan;
  int today = records::DayNumber(run.clock.Today());
  std::vector<records::LeagueStanding> table = records::ReadLeagueTable(run.io);

  Import import(run, plan, table);
  import.ReadAll();
  import.WriteRefusedLog();
  if (!import.stories().empty()) {
    plan.stories = {"", "From around the league:"};
    plan.stories.insert(plan.stories.end(), import.stories().begin(), import.stories().end());
  }

  // The imported stories are still only in the plan, so the paper read here does not hold them and
  // they are not sent on to other boards as this board's own.
  records::LeaguePacket own = OwnPacket(run, today);
  std::string bytes = records::WritePacket(own, run.league->key);
  std::string name = records::PacketFileName(league.board, today);
  for (const records::LeagueMember& member : league.members) {
    if (member.id == league.board) continue;
    std::string box = league.outbound + "/" + member.id;
    platform::MakeFolder(box);
    plan.deliveries.push_back({league.outbound, box, name, bytes});
    plan.notes.push_back("Sent " + name + " to " + member.name + ".");
  }

  // The standings in the member list's order; a board no longer in it is
  // no longer shown.
  std::vector<records::LeagueStanding> standings;
  for (const records::LeagueMember& member : league.members) {
    // This board's row comes from the packet just made, not from the table, so it shows the same
    // figures the other boards receive.
    if (member.id == league.board) {
      standings.push_back(StandingOf(own, member.name));
      continue;
    }
    // The loop variable is a copy, so it can take the member list's current name and be moved out
    // without changing the table. A member with no standing adds no row.
    for (records::LeagueStanding s : table) {
      if (s.id != member.id) continue;
      s.name = member.name;
      standings.push_back(std::move(s));
    }
  }
  // The next run's last_day answers come from this file, so the accepted days belong in the same
  // plan as the moves to done/.
  plan.files.push_back({records::kLeagueFileName, records::EncodeLeagueTable(standings)});
  if (!bulletin.empty()) {
    Stamp stamp{platform::DateText(run.clock.Today()), platform::TimeText(run.clock.Now())};
    plan.files.push_back({bulletin + "L", JoinLines(LeagueBulletinLines(league.name, standings, today, stamp))});
    plan.files.push_back({bulletin + "LG", JoinLines(LeagueColourBulletinLines(league.name, standings, today, stamp))});
  }
  return plan;
}

void LeagueTask(DailyRun& run, const std::string& bulletin) { CommitTask(run, kLeagueTask, PlanLeague(run, bulletin)); }

}  // namespace daily
