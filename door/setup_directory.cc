/*
 * Sets up a door directory and writes the board's entries for it. Setup copies the template files
 * one by one without replacing what is there, and starts the daily run only when the directory
 * held no player file beforehand. The entries step is independent of it and fills a bbs folder
 * from ready-made texts. Both can be repeated, keep existing files, send progress to `out` and
 * failures to `err`, and return 0 or 1.
 */
#include "door/setup_directory.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <vector>

#include "door/bbs_entries.h"
#include "platform/data_io.h"
#include "platform/failure.h"
#include "platform/start_program.h"

namespace door {
namespace {

namespace fs = std::filesystem;

// The daily run writes these; a new game gets them from it.
constexpr char kPlayerFile[] = "SKULUSER";

// Regular files directly in `dir`, without descending into subdirectories.
std::vector<fs::path> TemplateFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    // Dot files are the source tree's (.gitattributes), not the game's.
    if (entry.is_regular_file() && !entry.path().filename().string().starts_with(".")) files.push_back(entry.path());
  }
  // directory_iterator promises no order; sorting keeps the copied and kept lines the same from
  // run to run.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int SetupDoorDirectory(const std::string& dir, const std::string& bulletin, const std::string& template_dir,
                       const std::string& daily_program, std::ostream& out, std::ostream& err) {
  std::error_code error;
  if (!fs::is_directory(template_dir, error)) {
    err << "skulkton --setup: no game files at " << template_dir << "\n";
    return 1;
  }
  fs::create_directories(dir, error);
  // create_directories also reports no error when the directory already exists, so a repeated
  // setup passes here.
  if (error || !fs::is_directory(dir)) {
    err << "skulkton --setup: cannot make " << dir << ": " << error.message() << "\n";
    return 1;
  }
  // Decided before the loop below, so that nothing copied there can turn a new game into one in
  // play.
  bool new_game = !fs::exists(fs::path(dir) / kPlayerFile);
  int status = 0;
  for (const fs::path& file : TemplateFiles(template_dir)) {
    fs::path target = fs::path(dir) / file.filename();
    if (fs::exists(target)) {
      out << "kept   " << file.filename().string() << " (already there)\n";
    } else if (fs::copy_file(file, target, fs::copy_options::skip_existing, error)) {
      out << "copied " << file.filename().string() << "\n";
    } else {
      err << "skulkton --setup: cannot copy " << file.filename().string() << ": " << error.message() << "\n";
      // The loop goes on after a failed copy, so one run names every file that fails.
      status = 1;
    }
  }
  // The daily run needs the full set of files. Stopping here leaves it for a later setup, which
  // keeps the files already copied and tries the others again.
  if (status != 0) return status;
  if (!new_game) {
    // A second daily run on a game in play would count its loans down twice.
    out << "The game there is already in play: the daily run was not started.\n";
    return 0;
  }
  int daily = platform::RunAndWait(daily_program, {bulletin}, dir);
  if (daily != 0) {
    err << "skulkton --setup: the daily run " << daily_program << " ended with status " << daily << "\n";
    return 1;
  }
  out << "Ran the daily program once: the lists and the hall of fame are ready.\n"
      << "Now edit " << (fs::path(dir) / "SKULKTON.CFG").string() << ".\n";
  return 0;
}

int WriteBbsEntries(const std::string& dir, const std::string& package, const std::string& door_program,
                    const std::string& daily_program, std::ostream& out, std::ostream& err) {
  std::error_code error;
  // The entries carry this path, so it must not depend on the directory setup was started from.
  // Normalizing works on the text alone: "/srv/./door/" becomes "/srv/door/".
  fs::path door_dir = fs::absolute(dir, error).lexically_normal();
  fs::path folder = door_dir / "bbs";
  fs::create_directories(folder, error);
  if (error) {
    err << "skulkton --setup: cannot make " << folder.string() << ": " << error.message() << "\n";
    return 1;
  }
  std::string door_path = door_dir.string();
  // Normalizing keeps a trailing slash, so "/srv/door/" is cut to "/srv/door". The length test
  // leaves the root "/" whole.
  if (door_path.size() > 1 && door_path.ends_with("/")) door_path.pop_back();
  for (const BbsEntry& entry : BbsEntries(package, door_path, door_program, daily_program)) {
    fs::path target = folder / entry.file;
    if (fs::exists(target)) {
      out << "kept   bbs/" << entry.file << " (already there)\n";
      // A kept entry also keeps its permissions, since the step that adds the execute bits is
      // passed over.
      continue;
    }
    try {
      platform::DataIo& io = platform::SystemDataIo();
      platform::DataFile file(io, target.string(), platform::OpenMode::kCreateNew);
      platform::WriteAll(io, file.handle(), entry.text, 0);
      // Closed inside the try, so that a Failure from closing is reported like one from writing.
      file.Close();
    } catch (const platform::Failure& failure) {
      err << "skulkton --setup: cannot write " << target.string() << ": " << failure.what() << "\n";
      return 1;
    }
    if (entry.executable) {
      // With `add` the execute bits join the mode the file was created with; the default option
      // would replace it and take away reading and writing.
      fs::permissions(target, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                      fs::perm_options::add, error);
    }
    out << "wrote  bbs/" << entry.file << "\n";
  }
  return 0;
}

}  // namespace door
