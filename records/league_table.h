#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/data_io.h"
#include "records/league_packet.h"

namespace records {

// LEAGUE.DAT in the door directory: one 424-byte record per board of the
// league, this board's own among them, in the member list's order; no
// header. Written only whole, by the daily run; read by the door's league
// list, skultool and anyone else who wants the league's standings.
inline constexpr char kLeagueFileName[] = "LEAGUE.DAT";
inline constexpr size_t kLeagueRecordLength = 424;

// What the league knows of one board: its last packet.
struct LeagueStanding {
  std::string id;
  std::string name;  // the board's name from the member list
  int day = 0;       // day number of its last packet (days since 1970)
  std::string date;  // that day, "mm-dd-yyyy"
  std::string lord = "No_one";  // its all-time Crime Lord; "No_one" for nobody
  int reign = 0;
  std::vector<LeaguePlace> top;  // place 1 first; rank and level follow the score
  bool operator==(const LeagueStanding&) const = default;
};

std::string EncodeLeagueStanding(const LeagueStanding& board);
// Texts come back without control bytes or trailing blanks; empty places
// end the top list.
LeagueStanding DecodeLeagueStanding(std::string_view record);

// The whole file; bytes after the last whole record are ignored.
std::vector<LeagueStanding> DecodeLeagueTable(std::string_view bytes);
std::string EncodeLeagueTable(const std::vector<LeagueStanding>& boards);

// LEAGUE.DAT as it stands; none when it does not exist.
std::vector<LeagueStanding> ReadLeagueTable(platform::DataIo& io);

// One of the league's most wanted.
struct LeagueWanted {
  LeaguePlace place;
  std::string board_id, board_name;
};

// The `count` highest scores of all the boards' top lists, highest first;
// equal scores keep the boards' order and then their places.
std::vector<LeagueWanted> LeagueMostWanted(const std::vector<LeagueStanding>& boards, size_t count = 10);

// Days since the board's last packet when it is `silent_after` days or
// more before `today` (a day number); 0 when it is not silent.
inline constexpr int kSilentDays = 7;
int SilentDays(const LeagueStanding& board, int today, int silent_after = kSilentDays);

}  // namespace records
