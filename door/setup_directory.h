#pragma once

#include <iosfwd>
#include <string>

namespace door {

inline constexpr char kDefaultBulletin[] = "SKULBLT";

// Makes `dir` a door directory: copies every file of `template_dir` that is
// not there yet (saying which it copied and which it kept), then, for a new
// game only, runs `daily_program` once in `dir` with `bulletin`, so that the
// lists, the bulletins and the hall of fame exist, dated today. Returns the
// exit status: 0, or 1 after a failure.
int SetupDoorDirectory(const std::string& dir, const std::string& bulletin, const std::string& template_dir,
                       const std::string& daily_program, std::ostream& out, std::ostream& err);

// Writes the BBS package's entries for the door (see BbsEntries) into
// `dir`/bbs/, each one that is not there yet, saying which it wrote and
// which it kept. Returns the exit status: 0, or 1 after a failure.
int WriteBbsEntries(const std::string& dir, const std::string& package, const std::string& door_program,
                    const std::string& daily_program, std::ostream& out, std::ostream& err);

}  // namespace door
