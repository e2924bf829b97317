/*
 * Carries out the sysop's commands on the game's files: list players, show one, change a field,
 * check the files and clear them for a new game. The player commands first ask InDoorDirectory,
 * then open the record file, find the record by number or name and work on the decoded player
 * through the field functions. CheckFiles prints what CheckDataFiles found and, when asked, writes
 * the mended copies under new names. Results go to `out`, and the returned number is the exit
 * status: 2 for a request that cannot be met as typed, 1 when there are no players yet or problems
 * were found.
 */
#include "admin/tool_commands.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <ostream>

#include "platform/text_case.h"
#include "records/name_tables.h"
#include "records/player_merge.h"
#include "records/player_record.h"
#include "admin/file_check.h"
#include "admin/player_fields.h"

namespace admin {
namespace {

using platform::Lower;

// RemoveGameFiles deletes exactly these names. A file added here is lost at each new game, so
// settings and permanent texts must stay off the list.
constexpr const char* kGameFiles[] = {"SKULUSER", "HOUSES", "JUMPLIST", "TOPSKUL", "SKULKTON.LOG", "SKUL____.QQQ"};

// The record number of the player named by number or by his name (any
// case, spaces ignored); 0 when there is none.
int FindPlayer(records::RecordFile& file, const std::string& who) {
  int count = file.Count();
  int number = 0;
  auto [end, error] = std::from_chars(who.data(), who.data() + who.size(), number);
  // Only a text that is a number to its last character counts as a record number, so "7up" is
  // looked up as a name. A number outside 1 to count gives 0 and is not tried as a name.
  if (!who.empty() && error == std::errc() && end == who.data() + who.size()) {
    return number >= 1 && number <= count ? number : 0;
  }
  // Both sides lose their spaces and capitals, so "john smith" and "JohnSmith" find the same
  // player.
  std::string wanted = Lower(records::SpaceFree(who));
  int found = 0;
  for (int n = 1; n <= count; ++n) {
    records::PlayerRecord player = records::ReadPlayer(file, n);
    // As the arrival search: the last one in the file wins.
    if (Lower(records::SpaceFree(player.FirstName + player.LastName)) == wanted) found = n;
  }
  return found;
}

// Opening the player file would create it; outside a door directory that
// leaves a stray empty file behind.
bool InDoorDirectory(platform::DataIo& io, std::ostream& err) {
  // Opened for reading, which does not create the file; callers must ask here before
  // OpenPlayerFile.
  platform::DataFile file(io, records::kPlayerFileName, platform::OpenMode::kRead);
  if (file.open()) return true;
  err << "skultool: the game here has no players yet (no " << records::kPlayerFileName
      << "); they come with the first call\n";
  return false;
}

std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

}  // namespace

int ListPlayers(platform::DataIo& io, std::ostream& out, std::ostream& err) {
  if (!InDoorDirectory(io, err)) return 1;
  records::RecordFile file = records::OpenPlayerFile(io, false);
  int count = file.Count();
  out << " No.  Name                            Level  Rank                  Cash  Last on\n";
  // Looked up once for the whole list. If the row is renamed in the record's table, the name has
  // to follow here.
  const PlayerField& cash = *FindPlayerField("Cash");
  for (int n = 1; n <= count; ++n) {
    records::PlayerRecord player = records::ReadPlayer(file, n);
    records::Rank rank = records::RankOf(player);
    char line[160];
    // The widths match the heading printed above; change the two together. Cash is passed as ready
    // text, so that it shows cents only when it has some.
    std::snprintf(line, sizeof line, "%4d  %-31s %5d  %-13s %12s  %s\n", n, records::SpaceFreeName(player).c_str(),
                  rank.Level, rank.RankName.c_str(), ShownValue(cash, player).c_str(), player.LastDateOn.c_str());
    out << line;
  }
  out << count << (count == 1 ? " player\n" : " players\n");
  return 0;
}

int ShowPlayer(platform::DataIo& io, const std::string& who, std::ostream& out, std::ostream& err) {
  if (!InDoorDirectory(io, err)) return 1;
  records::RecordFile file = records::OpenPlayerFile(io, false);
  int n = FindPlayer(file, who);
  if (n == 0) {
    err << "skultool: no player " << who << "\n";
    return 2;
  }
  records::PlayerRecord player = records::ReadPlayer(file, n);
  records::Rank rank = records::RankOf(player);
  out << "Player " << n << ": " << records::SpaceFreeName(player) << ", level " << rank.Level << " "
      << rank.RankName << "\n";
  for (const PlayerField& field : PlayerFields()) {
    // Values out of range are shown and marked, not mended, so the sysop sees what is really
    // stored.
    out << "  " << Padded(std::string(field.name), 15) << ShownValue(field, player)
        << (InRange(field, player) ? "" : "   (outside what the game gives it)") << "\n";
  }
  return 0;
}

int ChangeField(platform::DataIo& io, const std::string& who, const std::string& field_name,
                const std::string& value, std::ostream& out, std::ostream& err) {
  // The field name is tested before any file is touched, so a misspelt one gets the list of fields
  // even where there is no player file.
  const PlayerField* field = FindPlayerField(field_name);
  if (field == nullptr) {
    err << "skultool: no field " << field_name << "; the fields are";
    for (const PlayerField& f : PlayerFields()) err << " " << f.name;
    err << "\n";
    return 2;
  }
  if (!InDoorDirectory(io, err)) return 1;
  // The one command here that opens the player file with true; the listing commands pass false.
  records::RecordFile file = records::OpenPlayerFile(io, true);
  int n = FindPlayer(file, who);
  if (n == 0) {
    err << "skultool: no player " << who << "\n";
    return 2;
  }
  records::PlayerRecord base = records::ReadPlayer(file, n);
  // The change is made on a copy. `base` stays as it was read, because the merging write needs
  // both, and it also gives the old value for the message.
  records::PlayerRecord mine = base;
  std::string problem;
  if (!SetValue(*field, mine, value, problem)) {
    err << "skultool: " << problem << "\n";
    return 2;
  }
  records::PlayerRecord stored = records::WritePlayerMerged(file, n, base, mine);
  // The new value comes from the record the write handed back, not from the typed text.
  out << "Player " << n << " (" << records::SpaceFreeName(stored) << "): " << field->name << " "
      << ShownValue(*field, base) << " -> " << ShownValue(*field, stored) << "\n";
  return 0;
}

int CheckFiles(platform::DataIo& io, bool repair, std::ostream& out) {
  CheckReport report = CheckDataFiles(io);
  for (const std::string& problem : report.problems) out << problem << "\n";
  // Judged by the problems and not by the mended copies, since some problems, such as a wrong
  // number of hall of fame records, have no copy.
  if (report.problems.empty()) {
    out << "No damage found.\n";
    return 0;
  }
  out << report.problems.size() << (report.problems.size() == 1 ? " problem" : " problems") << " found.\n";
  if (!repair) {
    if (!report.mended.empty()) out << "skultool check --repair writes mended copies beside the files.\n";
    return 1;
  }
  for (const auto& [name, bytes] : report.mended) {
    // The copy gets a name of its own, such as HOUSES.NEW, and the damaged file stays until the
    // sysop moves the copy over it.
    std::string copy = name + ".NEW";
    platform::DataFile file(io, copy, platform::OpenMode::kCreate);
    platform::WriteAll(io, file.handle(), bytes, 0);
    file.Close();
    out << "Wrote " << copy << ". Look it over; with no caller in the door and no daily run, put it in place:"
        << " mv " << copy << " " << name << "\n";
  }
  // Still 1 after a repair, because the files in use are as damaged as before until the copies are
  // put in place.
  return 1;
}

int RemoveGameFiles(platform::DataIo& io, std::ostream& out) {
  for (const char* name : kGameFiles) {
    // Asked before the removal, since afterwards there is no telling whether the file was there.
    // The temporary DataFile is gone by the end of this statement, ahead of the removal.
    bool there = platform::DataFile(io, name, platform::OpenMode::kRead).open();
    io.Remove(name);
    out << (there ? "removed " : "no ") << name << (there ? "\n" : " (nothing to remove)\n");
  }
  return 0;
}

}  // namespace admin
