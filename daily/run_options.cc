/*
 * Turns the words after the program name into a RunOptions or an exit status. One pass takes the
 * words in order, so the first --help, --version or unknown option settles the result whatever
 * follows it. Bulletin names are gathered along the way and looked at only once every word has
 * been accepted.
 */
#include "daily/run_options.h"

#include <ostream>
#include <string>
#include <string_view>

#include "platform/product.h"

namespace daily {
namespace {

constexpr std::string_view kUsage = "usage: skuleven [-q] BULLETIN\n";

const std::string kHelp =
    "Runs the " + std::string(platform::kProductTitle) +
    "'s daily maintenance in the door directory: it counts\n"
    "loans down and repossesses, carries out the day's contracts, trims the\n"
    "log, writes the most-wanted list, the hall of fame, the bulletins BULLETIN\n"
    "(plain) and BULLETIN followed by G (colour), and the day's news.\n"
    "Run it once a day, as the door's user; a second run on the same day repeats no\n"
    "task but writes the lists and bulletins again.\n"
    "\n"
    "  -q         print nothing but errors (for cron, which mails what a job prints)\n"
    "  --dir DIR  work in the door directory DIR wherever started (also -d DIR)\n"
    "  --help     show this text\n"
    "  --version  show the program's version\n";

const std::string kVersion = "skuleven (" + std::string(platform::kProductTitle) + " Daily Event Program) 2.0\n";

}  // namespace

std::optional<int> ReadRunOptions(const std::vector<std::string>& args, RunOptions& options, std::ostream& out,
                                  std::ostream& err) {
  std::vector<std::string> words;
  for (const std::string& arg : args) {
    if (arg == "--help") {
      out << kUsage << kHelp;
      return 0;
    }
    if (arg == "--version") {
      out << kVersion;
      return 0;
    }
    if (arg == "-q") {
      options.quiet = true;
    } else if (arg.starts_with("-")) {
      err << "skuleven: unknown option " << arg << "\n" << kUsage << "(skuleven --help tells more)\n";
      return 2;
    } else {
      words.push_back(arg);
    }
  }
  // With no bulletin word, options.bulletin keeps what the caller put there. For "A B" the result
  // is A, with a note on `err` but no error status.
  if (!words.empty()) options.bulletin = words[0];
  if (words.size() > 1) err << "skuleven: only the first word names the bulletin; the rest is ignored\n";
  return std::nullopt;
}

}  // namespace daily
