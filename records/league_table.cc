/*
 * Turns league standings into fixed-length records and back, reads the stored table and works out
 * league-wide lists from it. Encoding and decoding share one set of byte offsets, so a change to
 * them alters both directions and makes tables already written unreadable. A record holds scores
 * but no rank or level; decoding derives these again through RankFor.
 */
#include "records/league_table.h"

#include <algorithm>

#include "platform/find_file.h"
#include "platform/printable.h"
#include "records/field_codec.h"
#include "records/name_tables.h"

namespace records {
namespace {

// Byte offsets in a record.
constexpr size_t kId = 0, kIdWidth = 8;
constexpr size_t kName = 8, kBoardNameWidth = 40;
constexpr size_t kDay = 48;  // 32-bit signed little-endian
constexpr size_t kDate = 52, kDateWidth = 10;
constexpr size_t kLord = 62, kLordWidth = 30;
constexpr size_t kReign = 92;  // 16-bit signed little-endian
// The places fill the rest of the record: 424 - 94 = 330 bytes, which is ten places of 31 + 2.
constexpr size_t kPlaces = 94, kPlaceWidth = 33, kPlaceNameWidth = 31;  // name, then 16-bit score

void PutLong(std::string& record, size_t at, int value) {
  auto v = static_cast<unsigned>(value);
  // Written byte by byte, low byte first, so the layout does not depend on the machine. 20808 is
  // 0x5148 and becomes 48 51 00 00.
  for (int i = 0; i < 4; ++i) record[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

int GetLong(std::string_view record, size_t at) {
  unsigned v = 0;
  // The inner cast matters where char is signed: a byte of 0x80 or more would otherwise spread its
  // sign over the higher bytes.
  for (int i = 0; i < 4; ++i) v |= static_cast<unsigned>(static_cast<unsigned char>(record[at + i])) << (8 * i);
  return static_cast<int>(v);
}

// A text field as a screen may show it: no control bytes, no blanks after.
std::string Field(std::string_view record, size_t at, size_t width) {
  std::string text = platform::WithoutControlBytes(GetText(record, at, width));
  // For a text of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so everything
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

std::string EncodeLeagueStanding(const LeagueStanding& board) {
  std::string record(kLeagueRecordLength, ' ');
  PutText(record, kId, kIdWidth, board.id);
  PutText(record, kName, kBoardNameWidth, board.name);
  PutLong(record, kDay, board.day);
  PutText(record, kDate, kDateWidth, board.date);
  PutText(record, kLord, kLordWidth, board.lord);
  // Clamped to what a signed 16-bit word holds: 40000 is stored as 32767 and -3 as 0.
  PutWord(record, kReign, std::clamp(board.reign, 0, 32767));
  for (size_t k = 0; k < kPacketPlaces; ++k) {
    size_t at = kPlaces + k * kPlaceWidth;
    // Unused places are written as a blank name and score 0, which is where decoding stops.
    // Entries of top beyond kPacketPlaces are left out.
    bool filled = k < board.top.size();
    PutText(record, at, kPlaceNameWidth, filled ? board.top[k].name : "");
    PutWord(record, at + kPlaceNameWidth, filled ? std::clamp(board.top[k].score, 0, 99) : 0);
  }
  return record;
}

LeagueStanding DecodeLeagueStanding(std::string_view record) {
  LeagueStanding board;
  board.id = Field(record, kId, kIdWidth);
  board.name = Field(record, kName, kBoardNameWidth);
  board.day = GetLong(record, kDay);
  board.date = Field(record, kDate, kDateWidth);
  board.lord = Field(record, kLord, kLordWidth);
  board.reign = static_cast<int>(GetWord(record, kReign));
  for (size_t k = 0; k < kPacketPlaces; ++k) {
    size_t at = kPlaces + k * kPlaceWidth;
    std::string name = Field(record, at, kPlaceNameWidth);
    if (name.empty()) break;
    // Clamped before the rank is looked up, so that score and rank agree: a damaged 500 becomes
    // 99, a Crime Lord.
    int score = std::clamp(static_cast<int>(GetWord(record, at + kPlaceNameWidth)), 0, 99);
    Rank rank = RankFor(score);
    board.top.push_back({name, rank.RankName, rank.Level, score});
  }
  return board;
}

std::vector<LeagueStanding> DecodeLeagueTable(std::string_view bytes) {
  std::vector<LeagueStanding> boards;
  // The sum is compared rather than a difference, because bytes.size() - kLeagueRecordLength would
  // wrap around for a file shorter than one record.
  for (size_t at = 0; at + kLeagueRecordLength <= bytes.size(); at += kLeagueRecordLength)
    boards.push_back(DecodeLeagueStanding(bytes.substr(at, kLeagueRecordLength)));
  return boards;
}

std::string EncodeLeagueTable(const std::vector<LeagueStanding>& boards) {
  std::string bytes;
  for (const LeagueStanding& board : boards) bytes += EncodeLeagueStanding(board);
  return bytes;
}

std::vector<LeagueStanding> ReadLeagueTable(platform::DataIo& io) {
  platform::DataFile file(io, platform::FindDoorFile(kLeagueFileName), platform::OpenMode::kRead);
  if (!file.open()) return {};
  std::string bytes = platform::ReadWhole(io, file.handle());
  file.Close();
  return DecodeLeagueTable(bytes);
}

std::vector<LeagueWanted> LeagueMostWanted(const std::vector<LeagueStanding>& boards, size_t count) {
  std::vector<LeagueWanted> all;
  for (const LeagueStanding& board : boards)
    for (const LeaguePlace& place : board.top) all.push_back({place, board.id, board.name});
  // The entries were gathered board by board and place by place; a stable sort keeps that order
  // among equal scores, which std::sort does not promise.
  std::stable_sort(all.begin(), all.end(),
                   [](const LeagueWanted& a, const LeagueWanted& b) { return a.place.score > b.place.score; });
  // The check keeps resize from padding a short list with blank entries.
  if (all.size() > count) all.resize(count);
  return all;
}

int SilentDays(const LeagueStanding& board, int today, int silent_after) {
  // A packet dated after today gives a negative count, which is below any positive silent_after
  // and so yields 0.
  int days = today - board.day;
  return days >= silent_after ? days : 0;
}

}  // namespace records
