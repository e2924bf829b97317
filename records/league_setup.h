#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_io.h"
#include "platform/site_config.h"
#include "records/league_packet.h"

namespace records {

inline constexpr size_t kBoardNameLength = 40;

// One line of the league's member list: "ID PUBLIC-KEY-HEX Board name".
struct LeagueMember {
  std::string id;
  PublicKey key{};
  std::string name;  // control bytes made blanks, at most kBoardNameLength
};

// Reads the member list. Blank lines and lines starting with '#' are
// skipped; a line that does not read, or names an id a line above it
// named, is left out with a warning ("line N: ...").
std::vector<LeagueMember> ParseMembers(std::string_view text, std::vector<std::string>& warnings);

// The league as this board's settings and member list give it.
struct League {
  std::string name;
  std::string board;  // this board's id
  std::string key_file, outbound, inbound;
  std::vector<LeagueMember> members;
  // The member of that id, or null.
  const LeagueMember* Member(std::string_view id) const;
};

// The league of the settings; nothing when League is empty or when it
// cannot work, with what is wrong in `problems` (a warning about a member
// line is a problem too, but leaves the league working).
std::optional<League> LoadLeague(platform::DataIo& io, const platform::SiteConfig& site,
                                 std::vector<std::string>& problems);

// What is wrong with the key file for a program that would use it: missing,
// or open to the group or others, or not this user's. "" when it is fine.
std::string KeyFileProblem(platform::DataIo& io, const std::string& name);
// The secret key of the file, checked as KeyFileProblem does and against
// the member list's public key of this board; nothing, with the reason in
// `problem`, when it cannot be used.
std::optional<SecretKey> LoadLeagueKey(platform::DataIo& io, const League& league, std::string& problem);

// Makes a new key in `name`, which must not exist yet, readable by its
// owner only; returns the key. Throws platform::Failure (EEXIST for a file
// that exists: a key is never overwritten).
SecretKey WriteLeagueKey(platform::DataIo& io, const std::string& name);

// "ID PUBLIC-KEY-HEX Board name": the line the coordinator adds to the list.
std::string MemberLine(const std::string& id, const PublicKey& key, const std::string& board_name);

}  // namespace records
