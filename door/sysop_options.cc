/*
 * Decides whether the words after the program name are a sysop's command, and if so checks them,
 * runs the command and gives its exit status. NamesSysopOption makes the choice with the help of
 * FirstOtherWord; RunSysopOption then passes the words to HelpOption, MakeDrop, ShowDrop or the
 * setup functions. The words are checked before a command writes anything, so a refused command
 * line leaves no file behind. Status 2 means the words were refused, 1 from the drop file commands
 * means a file could not be read or written, and no status at all leaves the words to a call.
 */
#include "door/sysop_options.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <string_view>

#include "door/bbs_entries.h"
#include "door/command_line.h"
#include "door/drop_exchange.h"
#include "door/make_drop.h"
#include "door/program.h"
#include "door/setup_directory.h"
#include "door/show_drop.h"
#include "platform/data_io.h"
#include "platform/failure.h"
#include "platform/site_config.h"

namespace door {
namespace {

// Relies on RunSysopOption having checked that args[1] is there and is no option; the test call's
// options start at args[2] and there may be none.
int MakeDrop(const std::vector<std::string>& args, const platform::Clock& clock, std::ostream& out,
             std::ostream& err) {
  TestCall call;
  std::string problem;
  // Parsed before the file is opened, so a bad option neither creates nor truncates it.
  if (!ParseTestCall(std::vector<std::string>(args.begin() + 2, args.end()), call, problem)) {
    err << "skulkton " << problem << "\n";
    return 2;
  }
  const std::string& path = args[1];
  const DropKindRow& kind = DetectDropRow(path, "");
  std::string bytes = kind.make(call, platform::TimeText(clock.Now()).substr(0, 5));
  try {
    platform::DataIo& io = platform::SystemDataIo();
    platform::DataFile file(io, path, platform::OpenMode::kCreate);
    platform::WriteAll(io, file.handle(), bytes, 0);
    // Closed inside the try, so that a Failure thrown here is reported as a failed write and not
    // followed by "Wrote".
    file.Close();
  } catch (const platform::Failure& failure) {
    err << "skulkton --make-drop: cannot write " << path << ": " << std::strerror(failure.number()) << "\n";
    return 1;
  }
  out << "Wrote " << path << " (" << kind.name << ") for " << call.name << ", " << call.minutes
      << " minutes, " << (call.graphics ? "graphics" : "plain text") << ", " << (call.local ? "local" : "remote")
      << ".\n";
  return 0;
}

// Goes to the file twice: ReadDropFile gives the call as the door takes it, and the second read
// gives the raw bytes that the dump sets beside it.
int ShowDrop(const std::string& path, std::ostream& out, std::ostream& err) {
  platform::DataIo& io = platform::SystemDataIo();
  std::vector<std::string> warnings;
  platform::SiteConfig site = platform::LoadSiteConfig(io, warnings);
  DroppedCall call;
  std::string problem;
  if (!ReadDropFile(io, path, site, nullptr, call, problem)) {
    err << "skulkton --show-drop: " << problem << "\n";
    return 1;
  }
  std::string bytes;
  try {
    platform::DataFile file(io, path, platform::OpenMode::kRead);
    // A file that can no longer be opened leaves `bytes` empty, and the dump is still printed.
    if (file.open()) bytes = platform::ReadWhole(io, file.handle());
  } catch (const platform::Failure& failure) {
    err << "skulkton --show-drop: cannot read " << path << ": " << std::strerror(failure.number()) << "\n";
    return 1;
  }
  // Held back until both reads are done, so a failed command prints its error alone.
  for (const std::string& warning : warnings) out << warning << "\n";
  out << DropFileDump(path, call, site, bytes);
  return 0;
}

constexpr std::string_view kUsage = "usage: skulkton [--dir DIR] [--line SETTING] DROPFILE [/N]\n";

constexpr std::string_view kHelp =
    "The Skulkton Door, started by the BBS for one caller, in the door directory.\n"
    "DROPFILE is the caller's PCBOARD.SYS, DOOR32.SYS or DOOR.SYS; /N locks the\n"
    "shared files' records, for more than one node. --dir DIR (or -d DIR) works in\n"
    "the door directory DIR whatever folder the door is started in; a relative\n"
    "DROPFILE is then still taken from the folder it was started in.\n"
    "\n"
    "  --line SETTING              the caller's line for this call, over the drop file's\n"
    "                              and SKULKTON.CFG's: stdio, fd:N, socket:N, telnet:N,\n"
    "                              tcp:HOST:PORT, unix:PATH or a serial device\n"
    "  --setup DIR [BULLETIN]      make a door directory from the supplied game files and\n"
    "                              run its first day, writing the bulletin BULLETIN\n"
    "                              (default SKULBLT)\n"
    "    [--bbs PACKAGE]           and the door's entry for synchronet, mystic, enigma,\n"
    "                              wwiv or generic (a shell wrapper) in DIR/bbs/\n"
    "  --make-drop FILE [options]  write a drop file for a test call\n"
    "  --show-drop FILE            show a drop file as the door reads it\n"
    "  --help                      show this text\n"
    "  --version                   show the program's version\n";

// The first word that is not one of a call's options or its value.
const std::string* FirstOtherWord(const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (!IsCallOption(args[i])) return &args[i];
    // Without a "=" the value is the next word, which is skipped: "--line stdio DOOR.SYS" goes
    // from index 0 to 2. An option at the very end steps past the last word, and the result is
    // null.
    if (args[i].find('=') == std::string::npos) ++i;
  }
  return nullptr;
}

// --help and --version anywhere, else a first word that is no option the
// door knows.
int HelpOption(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The first of the two words decides: "--version --help" prints the version.
  for (const std::string& arg : args) {
    if (arg == "--help") {
      out << kUsage << kHelp;
      return 0;
    }
    if (arg == "--version") {
      out << "skulkton (" << ProgramTitle << ") " << ProgramVersion << "\n";
      return 0;
    }
  }
  // The pointer is not null here: NamesSysopOption was true and neither word was found, so a first
  // other word starting with "-" exists.
  err << "skulkton: unknown option " << *FirstOtherWord(args) << "\n" << kUsage << "(skulkton --help tells more)\n";
  return 2;
}

}  // namespace

// The second test looks at all the words, so "PCBOARD.SYS --help" is a command although its first
// word is a drop file.
bool NamesSysopOption(const std::vector<std::string>& args) {
  const std::string* first = FirstOtherWord(args);
  return (first != nullptr && first->starts_with("-")) || std::ranges::any_of(args, [](const std::string& arg) {
           return arg == "--help" || arg == "--version";
         });
}

std::optional<int> RunSysopOption(const std::vector<std::string>& args, const SetupSources& sources,
                                  const platform::Clock& clock, std::ostream& out, std::ostream& err) {
  if (!NamesSysopOption(args)) return std::nullopt;
  // There is an args[0], since NamesSysopOption is false for an empty list.
  const std::string& command = args[0];
  if (command != "--make-drop" && command != "--show-drop" && command != "--setup") return HelpOption(args, out, err);
  // --setup DIR [BULLETIN] [--bbs PACKAGE]
  size_t bbs_at = command == "--setup" && args.size() > 2 && !args[2].starts_with("-") ? 3 : 2;
  // The package must be the last word: "--setup door OWLBLT --bbs mystic" has five words and
  // bbs_at 3, and 3 + 2 = 5.
  bool with_bbs = command == "--setup" && args.size() == bbs_at + 2 && args[bbs_at] == "--bbs";
  std::string bulletin = bbs_at == 3 ? args[2] : kDefaultBulletin;
  // Asked only to learn whether the package is known, before setup makes the directory.
  if (with_bbs && BbsEntries(args[bbs_at + 1], "", "", "").empty()) {
    err << "skulkton --setup: no BBS package " << args[bbs_at + 1] << "; one of:";
    for (std::string_view name : BbsPackages()) err << " " << name;
    err << "\n";
    return 2;
  }
  // An option is never taken for the file: "--make-drop --help" writes nothing.
  size_t words = command == "--setup" ? bbs_at : 2;
  // MakeDrop judges its own extra words; for the others a surplus word is refused, as in
  // "--show-drop FILE extra", where 3 > 2.
  if (args.size() < 2 || args[1].starts_with("-") || (command != "--make-drop" && args.size() > words && !with_bbs)) {
    err << "usage: skulkton " << command << (command == "--setup" ? " DIR [BULLETIN] [--bbs PACKAGE]" : " FILE")
        << (command == "--make-drop" ? " [--name TEXT] [--minutes N] [--graphics|--plain] [--local|--remote]"
                                       " [--handle N]"
                                     : "")
        << "\n";
    return 2;
  }
  if (command == "--make-drop") return MakeDrop(args, clock, out, err);
  if (command == "--show-drop") return ShowDrop(args[1], out, err);
  int status = SetupDoorDirectory(args[1], bulletin, sources.template_dir, sources.daily_program, out, err);
  // The entries are written only into a directory whose setup succeeded; otherwise its status is
  // the command's.
  if (status != 0 || !with_bbs) return status;
  return WriteBbsEntries(args[1], args[bbs_at + 1], sources.door_program, sources.daily_program, out, err);
}

}  // namespace door
