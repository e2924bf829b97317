/*
 * Turns a board's settings, member list and key file into a league that can be used, and creates
 * new key files. LoadLeague gathers the settings and parses the members; LoadLeagueKey then needs
 * that League, because it checks the secret key against the public key listed for this board.
 * Trouble with settings or files is mostly reported as text for the operator, while WriteLeagueKey
 * lets platform::Failure through.
 */
#include "records/league_setup.h"

#include <sodium.h>

#include <algorithm>

#include "platform/failure.h"
#include "platform/folders.h"
#include "platform/text_case.h"

namespace records {
namespace {

// Nothing means the file did not open, which lets LoadLeague tell a missing member list from one
// without members.
std::optional<std::string> ReadSmallFile(platform::DataIo& io, const std::string& name, size_t limit) {
  platform::DataFile file(io, name, platform::OpenMode::kRead);
  if (!file.open()) return std::nullopt;
  std::string bytes = platform::ReadUpTo(io, file.handle(), limit, 0);
  file.Close();
  return bytes;
}

}  // namespace

std::vector<LeagueMember> ParseMembers(std::string_view text, std::vector<std::string>& warnings) {
  std::vector<LeagueMember> members;
  int number = 0;
  for (size_t start = 0; start < text.size();) {
    // A last line without a line end gives npos, which min turns into the end of the text.
    size_t end = std::min(text.find('\n', start), text.size());
    std::string line = platform::Trim(text.substr(start, end - start));
    start = end + 1;
    ++number;
    if (line.empty() || line[0] == '#') continue;
    auto warn = [&](const std::string& why) {
      warnings.push_back("member list line " + std::to_string(number) + ": " + why);
    };
    // Only a blank separates the fields. With a tab after the id, the tab becomes part of the id
    // and the line is refused.
    size_t first_blank = line.find(' ');
    LeagueMember member;
    member.id = line.substr(0, first_blank);
    if (!IsLeagueWord(member.id, kBoardIdLength)) {
      warn("the id is not 1 to 8 letters and digits");
      continue;
    }
    // A line holding just an id leaves this empty, which then fails as a bad key.
    std::string rest = first_blank == std::string::npos ? "" : platform::Trim(line.substr(first_blank));
    size_t key_end = rest.find(' ');
    if (!FromHex(rest.substr(0, key_end), member.key.data(), member.key.size())) {
      warn("the public key is not 64 hex digits");
      continue;
    }
    // Everything after the key is the name, blanks included.
    member.name = key_end == std::string::npos ? "" : PacketText(platform::Trim(rest.substr(key_end)), kBoardNameLength);
    if (member.name.empty()) member.name = member.id;
    bool taken = false;
    for (const LeagueMember& m : members) taken = taken || m.id == member.id;
    // A later line can thus never replace the key of a member already listed.
    if (taken) {
      warn("the id " + member.id + " is there twice; the first line counts");
      continue;
    }
    members.push_back(std::move(member));
  }
  return members;
}

// The pointer leads into `members`, so it is good only while this League lives and its list is
// unchanged.
const LeagueMember* League::Member(std::string_view id) const {
  for (const LeagueMember& m : members)
    if (m.id == id) return &m;
  return nullptr;
}

std::optional<League> LoadLeague(platform::DataIo& io, const platform::SiteConfig& site,
                                 std::vector<std::string>& problems) {
  // No problem is added here: an empty result without new problems means the board plays in no
  // league.
  if (site.League.empty()) return std::nullopt;
  League league;
  league.name = site.League;
  league.board = site.LeagueBoard;
  league.key_file = site.LeagueKey;
  league.outbound = site.LeagueOutbound;
  league.inbound = site.LeagueInbound;
  // `problems` may already hold entries from the caller, so only growth counts as a missing
  // setting. All five are checked before giving up, to report them together.
  size_t before = problems.size();
  auto need = [&](const std::string& value, const char* key) {
    if (value.empty()) problems.push_back(std::string("the league needs ") + key + " in SKULKTON.CFG");
  };
  need(league.board, "LeagueBoard");
  need(league.key_file, "LeagueKey");
  need(site.LeagueMembers, "LeagueMembers");
  need(league.outbound, "LeagueOutbound");
  need(league.inbound, "LeagueInbound");
  if (problems.size() != before) return std::nullopt;
  // A missing folder does not end the load yet, so trouble in the member list is reported in the
  // same run.
  for (const std::string* folder : {&league.outbound, &league.inbound}) {
    if (!platform::FolderExists(*folder)) problems.push_back("the league's folder " + *folder + " does not exist");
  }
  std::optional<std::string> list = ReadSmallFile(io, site.LeagueMembers, 1024 * 1024);
  if (!list) {
    problems.push_back("the member list " + site.LeagueMembers + " does not exist");
    return std::nullopt;
  }
  league.members = ParseMembers(*list, problems);
  if (!league.Member(league.board))
    problems.push_back("this board's id " + league.board + " is not in the member list " + site.LeagueMembers);
  // Asked afresh instead of counting problems, because a warning about some other member's line
  // must not stop the league.
  bool usable = league.Member(league.board) && platform::FolderExists(league.outbound) &&
                platform::FolderExists(league.inbound);
  if (!usable) return std::nullopt;
  return league;
}

std::string KeyFileProblem(platform::DataIo& io, const std::string& name) {
  bool private_file = false;
  try {
    platform::DataFile file(io, name, platform::OpenMode::kRead);
    if (!file.open()) return "the league key " + name + " does not exist (make it with skultool league-key)";
    // Asked of the open handle, so the answer is about the file that was opened, whatever the name
    // points to later.
    private_file = platform::OwnerOnly(file.handle());
    file.Close();
  } catch (const platform::Failure& failure) {
    return "the league key " + name + " cannot be opened: " + failure.what();
  }
  if (!private_file)
    return "the league key " + name + " can be read by others (or is not this user's); it is not used until chmod 600 " +
           name;
  return "";
}

std::optional<SecretKey> LoadLeagueKey(platform::DataIo& io, const League& league, std::string& problem) {
  problem = KeyFileProblem(io, league.key_file);
  if (!problem.empty()) return std::nullopt;
  std::string text = ReadSmallFile(io, league.key_file, 1024).value_or("");
  SecretKey key;
  // FromHex wants exactly 128 digits, so the line end that WriteLeagueKey puts after them has to
  // go first.
  bool read = FromHex(platform::Trim(text, " \t\r\n"), key.data(), key.size());
  sodium_memzero(text.data(), text.size());
  if (!read) {
    problem = "the league key " + league.key_file + " does not hold a key";
    return std::nullopt;
  }
  const LeagueMember* self = league.Member(league.board);
  // Catches a key that reads well but belongs to another board or an older list entry; packets
  // signed with it would be refused by the other members.
  if (self == nullptr || PublicKeyOf(key) != self->key) {
    problem = "the league key " + league.key_file + " is not the one the member list gives " + league.board;
    return std::nullopt;
  }
  return key;
}

SecretKey WriteLeagueKey(platform::DataIo& io, const std::string& name) {
  SecretKey key = NewSecretKey();
  platform::DataFile file(io, name, platform::OpenMode::kCreateNew);
  // Private before a byte of the key is in it.
  platform::MakeOwnerOnly(file.handle());
  std::string text = Hex(key) + "\n";
  platform::WriteAll(io, file.handle(), text, 0);
  sodium_memzero(text.data(), text.size());
  // Flushed before the key is returned, so a caller does not pass on a public key whose secret
  // half is not yet on disk.
  io.Sync(file.handle());
  file.Close();
  return key;
}

// Gives the form ParseMembers reads. The id is not checked here, and with an empty board name the
// reader falls back to the id.
std::string MemberLine(const std::string& id, const PublicKey& key, const std::string& board_name) {
  return id + " " + Hex(key) + " " + PacketText(board_name, kBoardNameLength);
}

}  // namespace records
