/*
 * Draws the caller's status screen and the list of players, and answers a purchase with his rank
 * or a refusal. StatusScreen and RankReport both take the rank from ComputeRank, which also stores
 * it in g.Level, so showing the rank refreshes the level the rest of the game reads. UserList
 * leaves the player in memory alone and reads the player file in runs, feeding each entry through
 * a pager that can end the list early. Rows are sent in coloured pieces, and FillTo41 pads them by
 * their visible text.
 */
#include "street/standings.h"

#include <array>
#include <string_view>
#include <vector>

#include "door/input.h"
#include "door/output.h"
#include "door/pager.h"
#include "door/text_file.h"
#include "records/name_tables.h"
#include "records/number_text.h"
#include "records/record_pass.h"
#include "street/user_entry.h"
#include "platform/display_name.h"

namespace street {
namespace {

using door::Color;
using records::NoSpaces;
using records::NumberText;

// Columns count from 1, so 40 characters stand before the right one.
constexpr int kRightColumn = 41;

// The blanks or dots that carry `shown` on to column 41.
std::string FillTo41(std::string_view shown, char fill) {
  // The size becomes an int before the subtraction, so text longer than 40 characters gives a
  // negative number and not a huge unsigned one. "Name: JOHN Smith" has 16 characters and gets 24
  // blanks; a text of 42 gets none and the right column follows it directly.
  int missing = kRightColumn - 1 - static_cast<int>(shown.size());
  return missing > 0 ? std::string(static_cast<size_t>(missing), fill) : std::string();
}

std::string Money(float amount) { return "$" + NoSpaces(NumberText(amount)); }

// NumberText puts a blank before the 2, so NoSpaces is what makes "Thief (2)" and not "Thief (
// 2)".
std::string RankText(const std::string& name, int level) { return name + " (" + NoSpaces(NumberText(level)) + ")"; }

struct StatusRow {
  std::string left_label, left_value, right_label, right_value;
};

// Labels that end at the colon are followed by a value bringing its own leading blank, as
// NumberText gives it; the others carry the blank themselves.
std::vector<StatusRow> StatusRows(const records::PlayerRecord& p) {
  // The days alone decide this text: at zero or below it says nothing is due, whatever LoanOwed
  // holds.
  std::string loan = p.LoanDaysLeft > 0 ? NumberText(p.LoanDaysLeft) + " day(s)!" : " Nothing due!";
  return {
      {"Liquid money:", " " + Money(p.Cash), "High card to stop taking:", NumberText(p.StopCard)},
      {"Char.  Trait: ", records::TraitName(p.Trait), "Max loan w/ playing bac.: ", Money(p.MaxLoan)},
      {"$ owed to LS: ", Money(p.LoanOwed), "# days left to  pay loan:", loan},
      {"Current Loc.: ", records::PlaceName(p.Location), "# of times caught by cop:", NumberText(p.TimesCaught)},
      {"Type  of car: ", records::CarName(p.CarType),
       "Type of  furniture owned: ", records::FurnitureName(p.FurnitureType)},
      {"Type of bus.: ", records::BusinessName(p.BusinessType),
       "Type of  house currently: ", records::HouseName(p.HouseType)},
      {"Last date on: ", p.LastDateOn, "Burgler alarm  installed: ", p.HasAlarm},
      {"# of bullets:", NumberText(p.Bullets), "Number of  grenades left:", NumberText(p.Grenades)},
  };
}

// A line added here has to be added to the pager's starting count in UserList too, or the first
// page grows too long.
void SendUserListHeading(door::Session& s) {
  door::NewScreen(s);
  door::SendRule(s);
  door::SendEmptyLine(s);
  door::SendCentered(s, Color::kMagenta, "List of Users and their Levels");
  door::SendRule(s);
  door::SendEmptyLine(s);
}

}  // namespace

// Selling, buying or losing goods does not move g.Level by itself; it stays at its old value until
// this runs.
records::Rank ComputeRank(Game& g) {
  records::Rank rank = records::RankOf(g.Player);
  g.Level = rank.Level;
  return rank;
}

void StatusScreen(Game& g, bool keep_screen, bool end_pause) {
  door::Session& s = g.session;
  if (!keep_screen) door::NewScreen(s);
  records::Rank rank = ComputeRank(g);
  std::string name = platform::DisplayName(s.CallerFirstName, s.CallerLastName);
  door::SendText(s, Color::kYellow, "Name: ");
  // The label went out separately, but its width still counts towards column 41.
  door::SendText(s, Color::kRed, name + FillTo41("Name: " + name, ' '));
  door::SendText(s, Color::kYellow, "Level: ");
  door::SendLine(s, Color::kRed, RankText(rank.RankName, rank.Level));
  door::SendRule(s);
  door::SendEmptyLine(s);
  for (const StatusRow& row : StatusRows(g.Player)) {
    door::SendText(s, Color::kGreen, row.left_label);
    door::SendText(s, Color::kWhite, row.left_value + FillTo41(row.left_label + row.left_value, ' '));
    door::SendText(s, Color::kGreen, row.right_label);
    door::SendLine(s, Color::kWhite, row.right_value);
  }
  door::SendRule(s);
  door::SendEmptyLine(s);
  if (end_pause) door::PauseForEnter(s);
}

void UserList(Game& g, bool subroutine) {
  door::Session& s = g.session;
  records::RecordFile file = records::OpenPlayerFile(g.io, g.NetworkMode);
  int count = file.Count();
  SendUserListHeading(s);
  // The heading's five lines count towards the first page. Non-stop is not
  // honoured here: every page ends with its More prompt.
  door::Pager pager(s, door::Pager::kIgnored, 5);
  UserEntry entry(s.caller.Graphics);
  door::MadeLines lines(s);
  // Read in large pieces; only shown, never written back.
  records::ForEachRecordRun(file, count, [&](int first, std::string_view run) {
    bool go_on = true;
    for (size_t at = 0; go_on && at < run.size(); at += records::kPlayerRecordLength) {
      // The run starts with record `first`; the byte offset divided by the record length gives the
      // distance from there, so the second record of a run starting at 1 is number 2.
      int n = first + static_cast<int>(at / records::kPlayerRecordLength);
      std::string_view raw = run.substr(at, records::kPlayerRecordLength);
      // Either way the caller gets the same bytes: gathered into one piece here, or sent colour by
      // colour below.
      if (door::SendsMadeLines(s)) {
        lines.End(entry.MakeAt(lines.Begin(UserEntry::kRoom), n, raw));
        // Gathered entries must be out before a More prompt, or the caller would be asked about
        // lines he has not seen.
        if (pager.AsksNext()) lines.Send();
      } else {
        // Entries gathered earlier go first, which keeps the order if the way of sending changes
        // during the list.
        lines.Send();
        entry.Make(n, raw);
        std::array<door::ColoredText, 4> pieces = entry.Pieces();
        door::SendColoredLine(s, {pieces[0], pieces[1], pieces[2], pieces[3]});
      }
      // False once the caller stops: it ends this loop, and returned below it ends the pass over
      // the file.
      go_on = pager.Counted();
    }
    // The next piece's read may fail: what is made goes before it.
    lines.Send();
    return go_on;
  });
  if (pager.Stopped()) return;
  door::SendEmptyLine(s);
  if (!subroutine) door::PauseForEnter(s);
}

// The save comes first, so the purchase is on file before the caller reads his new rank.
Next RankReport(Game& g) {
  SavePlayerKeepDate(g);
  records::Rank rank = ComputeRank(g);
  door::SendLine(g.session, Color::kCyan, "Your current rank is " + RankText(rank.RankName, rank.Level));
  return Next::kStreetPrompt;
}

Next CrimeLordRefusal(Game& g) {
  door::Session& s = g.session;
  door::SendEmptyLine(s);
  door::SendCentered(s, Color::kRed, g.CrimeLordName + " is currently the Crime Lord of this city!");
  door::ShowFile(s, "CRIMELOR.D", false);
  return Next::kStreetPrompt;
}

}  // namespace street
