/*
 * Decides whether a folder is a door directory and moves the program into the one named on its
 * command line. EnterDirOption takes the option out of the arguments and then changes the working
 * folder, which affects every relative path used afterwards. A caller that still needs paths from
 * the old place reads WorkingFolder before that and passes it to FromStartFolder.
 */
#include "platform/door_directory.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/text_case.h"

namespace platform {
namespace {

// The contents of the game/ folder, which install copies as the template.
constexpr std::string_view kSupplied[] = {
    "SKULKTON.CFG", "SKULKTON.INS", "SKULPERM",  "SKULBRAG",     "SKULNEWS",     "TENMOST",      "SKULMENU.STR",
    "SKULMENU.HSE", "SKULMENU.PRK", "SKULITEM",  "SKULKMON",     "CRIMELOR.D",   "NEWPLAY.1",    "NEWPLAY.2",
    "NEWPLAY.3",    "BUSPRICE",     "CARPRICE",  "FURPRICE",     "HOUPRICE",     "BUSTED!",      "Ammo.TXT",
    "Burglar.TXT",  "Business.TXT", "Cars.TXT",  "Casino.TXT",   "Furnture.TXT", "Guild.TXT",    "Loan.TXT",
    "Mall.TXT",     "Park.TXT",     "Pawn.TXT",  "Police.TXT",   "Realtors.TXT", "Suburbs.TXT",  "Anger",
    "Casual",       "Excuse",       "Happy",     "Whine",
};

// A folder that cannot be read gives an empty iteration through the error code, so it counts as
// holding no game file.
bool HoldsAGameFile(const std::string& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::string name = Lower(entry.path().filename().string());
    for (std::string_view supplied : kSupplied) {
      if (name == Lower(supplied)) return true;
    }
  }
  return false;
}

}  // namespace

std::span<const std::string_view> SuppliedGameFiles() { return kSupplied; }

std::string DoorDirectoryProblem(const std::string& folder) {
  if (HoldsAGameFile(folder)) return "";
  return folder + " is not a door directory: it holds no SKULKTON.CFG and none of the game's files (SKULPERM," +
         " SKULMENU.STR, ...). Start the program in the door directory, give it --dir DIR, or make one with" +
         " skulkton --setup " + folder;
}

// On failure `args` and `dir` may already be changed: "-d a --dir b" has lost its first pair and
// set `dir` to "a" when the second is refused.
bool TakeDirOption(std::vector<std::string>& args, std::string& dir, std::string& problem) {
  bool given = false;
  for (size_t i = 0; i < args.size();) {
    if (args[i] != "--dir" && args[i] != "-d") {
      ++i;
      continue;
    }
    // An empty folder is refused here because EnterDirOption takes an empty `dir` to mean that the
    // option was not given.
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      problem = args[i] + " needs the door directory after it";
      return false;
    }
    if (given) {
      problem = "--dir is given twice";
      return false;
    }
    given = true;
    dir = args[i + 1];
    // The index stays put, since the argument after the removed pair has moved into its place.
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
  }
  return true;
}

bool EnterFolder(const std::string& dir, std::string& problem) {
  if (chdir(dir.c_str()) == 0) return true;
  problem = "cannot work in " + dir + ": " + std::strerror(errno);
  return false;
}

bool EnterDirOption(std::vector<std::string>& args, std::string& problem) {
  std::string dir;
  if (!TakeDirOption(args, dir, problem)) return false;
  return dir.empty() || EnterFolder(dir, problem);
}

std::string FromStartFolder(const std::string& start, const std::string& path) {
  // An empty path stays empty; with `start` in front it would name the start folder itself.
  if (path.empty() || path[0] == '/') return path;
  return start + "/" + path;
}

std::string WorkingFolder() {
  std::error_code error;
  std::string folder = std::filesystem::current_path(error).string();
  // When the working folder cannot be determined, the result is "." instead of an exception.
  return error ? "." : folder;
}

}  // namespace platform
