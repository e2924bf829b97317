#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace records {

// The most a packet may weigh; a larger file is refused unread.
inline constexpr size_t kPacketLimit = 64 * 1024;
inline constexpr size_t kPacketPlaces = 10;
inline constexpr size_t kPacketStories = 20;
// The longest texts a packet carries: a player's "First Last", a hall of
// fame name, a story line.
inline constexpr size_t kPacketNameLength = 31;
inline constexpr size_t kPacketLordLength = 30;
inline constexpr size_t kPacketStoryLength = 160;
inline constexpr size_t kLeagueNameLength = 16;
inline constexpr size_t kBoardIdLength = 8;

using PublicKey = std::array<unsigned char, 32>;
using SecretKey = std::array<unsigned char, 64>;

// One place of a board's top ten.
struct LeaguePlace {
  std::string name;
  std::string rank;
  int level = 0;
  int score = 0;
  bool operator==(const LeaguePlace&) const = default;
};

// What one board tells the league once a day.
struct LeaguePacket {
  std::string league;
  std::string board;
  int day = 0;  // days since 01-01-1970 of the board's date
  std::vector<LeaguePlace> top;  // place 1 first, at most ten
  std::string lord = "No_one";   // the board's all-time Crime Lord
  int reign = 0;                 // his days as Crime Lord
  std::vector<std::string> stories;
  bool operator==(const LeaguePacket&) const = default;
};

// Days since 01-01-1970 and back.
int DayNumber(const platform::Date& date);
platform::Date DateOfDay(int day);

// True for 1 to `longest` letters and digits: a league name or a board id.
bool IsLeagueWord(std::string_view word, size_t longest);

// `text` as a packet may carry it: control bytes made blanks, cut to
// `longest` bytes, blanks at the end dropped.
std::string PacketText(std::string_view text, size_t longest);

// The file name of a board's packet of a day: "<board><day>.SKL".
std::string PacketFileName(const std::string& board, int day);

// The packet's text, signed with `key`. Texts that break the packet's
// limits are cut and filtered first (PacketText), so what is written
// always reads back.
std::string WritePacket(const LeaguePacket& packet, const SecretKey& key);

// What a receiving board knows when it reads a packet.
struct PacketRules {
  std::string league;  // this board's league
  std::string board;   // this board's own id
  // The member's public key, or nothing for a board not in the league.
  std::function<std::optional<PublicKey>(const std::string& board)> key_of;
  // The day of the last packet accepted from a board (0 for none).
  std::function<int(const std::string& board)> last_day;
};

struct PacketVerdict {
  bool accepted = false;
  std::string reason;  // why it was refused
  LeaguePacket packet;  // what it holds, when accepted
};

// Reads a packet as hostile: at most kPacketLimit bytes, every line in its
// place and form, signed by the member it names; only after the signature
// holds is any other field looked at. Then it must name this league, come
// from another board and be newer than the last one accepted from it.
PacketVerdict ReadPacket(std::string_view bytes, const PacketRules& rules);

// Keys: a fresh pair, the public half of a secret key, and hex for the
// member list.
SecretKey NewSecretKey();
PublicKey PublicKeyOf(const SecretKey& key);
std::string Hex(const unsigned char* bytes, size_t size);
template <size_t N>
std::string Hex(const std::array<unsigned char, N>& bytes) {
  return Hex(bytes.data(), N);
}
// Reads exactly 2 * `size` hex digits into `out`; false for anything else.
bool FromHex(std::string_view text, unsigned char* out, size_t size);

}  // namespace records
