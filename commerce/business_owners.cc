/*
 * Prints the players who own a business: it reads the player file record by record, sends one line
 * for each owner and lets the pager stop the list.
 */
#include "commerce/business_owners.h"

#include <string>

#include "door/output.h"
#include "door/pager.h"
#include "records/name_tables.h"
#include "records/number_text.h"
#include "records/player_merge.h"
#include "records/player_record.h"
#include "platform/display_name.h"

namespace commerce {
namespace {

using door::Color;

// SendHeading's lines after NewScreen: rule, blank, title, rule, blank. The pager is given this
// count, so change both together.
constexpr int kHeadingLines = 5;

void SendHeading(door::Session& s) {
  door::NewScreen(s);
  door::SendRule(s);
  door::SendEmptyLine(s);
  door::SendCentered(s, Color::kCyan, "List of Users and their Businesses");
  door::SendRule(s);
  door::SendEmptyLine(s);
}

}  // namespace

bool ListBusinessOwners(street::Game& g) {
  door::Session& s = g.session;
  records::RecordFile file = records::OpenPlayerFile(g.io, g.NetworkMode);
  int count = file.Count();
  SendHeading(s);
  door::Pager pager(s, door::Pager::kIgnored, kHeadingLines);
  for (int n = 1; n <= count; ++n) {
    records::PlayerRecord p = records::ReadPlayer(file, n);
    // Skipped players are not counted as lines.
    if (p.BusinessType <= 0) continue;
    std::string name = platform::DisplayName(records::CutAt(p.FirstName, "  "), records::CutAt(p.LastName, "  "));
    door::SendText(s, Color::kWhite, "  Name: " + name + " ");
    door::SendText(s, Color::kGreen, "... who owns a ");
    door::SendLine(s, Color::kWhite, records::BusinessName(p.BusinessType));
    // A false here means the caller stopped the list, so the closing blank line is left out.
    if (!pager.Counted()) return false;
  }
  door::SendEmptyLine(s);
  return true;
}

}  // namespace commerce
