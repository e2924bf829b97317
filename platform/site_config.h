#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data_io.h"

namespace platform {

// The sysop's settings from SKULKTON.CFG in the door directory.
struct SiteConfig {
  std::string BoardName = "the BBS";
  std::string SysopFirstName = "The";
  std::string SysopLastName = "SysOp";
  // What the port digits of the drop file mean here: a device path,
  // "stdio", "fd:N" or "telnet:N". Standard input and output is how most
  // Linux BBS packages hand a caller over.
  std::string Com1 = "stdio";
  std::string Com2 = "/dev/ttyS1";
  // "auto", "none", or the path of the sysop's monitor terminal.
  std::string LocalConsole = "auto";
  // Which name of DOOR32.SYS and DOOR.SYS the game knows the caller by:
  // "alias" (the handle) or "real"; the other is taken when it is blank.
  std::string NameFrom = "alias";
  // "cp437": the caller's terminal takes the PC character set as it is;
  // "utf8": it speaks UTF-8, and the door translates both ways.
  std::string CallerCharset = "cp437";
  // Where the daily run puts the board's web page and its JSON twin; empty:
  // no web page.
  std::string WebDir;
  // How the door speaks on a socket a DOOR32.SYS names: "telnet", or "raw"
  // (bytes as they are) unless the socket's first byte is a telnet command.
  std::string Door32Socket = "telnet";
  // Who runs the night's work: "cron" (a scheduler starts skuleven) or
  // "auto" (the first caller of a new day's door runs it), and the name of
  // the plain bulletin it writes.
  std::string DailyRun = "cron";
  std::string Bulletin = "SKULBLT";
  std::uint64_t RandomSeed = 0;
  int DotDelayMs = 150;

  // The league between boards; none when League is empty. The name and
  // this board's id are letters and digits; the rest are paths.
  std::string League;
  std::string LeagueBoard;
  std::string LeagueKey;       // this board's secret signing key
  std::string LeagueMembers;   // the coordinator's list of the boards
  std::string LeagueOutbound;  // one mailer's file box per member id
  std::string LeagueInbound;   // where the mailer puts received files

  // The line of the file each key was set on (lower-case keys), so that a
  // value that fails later can be traced to it.
  std::vector<std::pair<std::string, int>> KeyLines;
  // The line `key` (any case) was set on; 0 when the file did not set it.
  int LineOf(std::string_view key) const;
  // Why the file could not be read ("No such file or directory"); empty
  // when it was.
  std::string FileProblem;
};

// Reads `Key = Value` lines; '#' starts a comment, keys ignore case. Unknown
// keys and malformed lines are skipped, one line each added to `warnings`.
SiteConfig ParseSiteConfig(const std::string& text, std::vector<std::string>& warnings);

inline constexpr const char* kSiteConfigName = "SKULKTON.CFG";

// Reads SKULKTON.CFG of the door directory, its name matched as every game
// file's is (FindDoorFile). A file that cannot be read gives the defaults,
// with the reason in FileProblem; each program says what that means to it.
SiteConfig LoadSiteConfig(DataIo& io, std::vector<std::string>& warnings);

}  // namespace platform
