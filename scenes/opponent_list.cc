/*
 * Shows the possible opponents in two columns and asks for one by number until the answer is
 * usable. The same open player file serves the list, the upper limit for the answer and the final
 * read of the chosen record. A refused answer starts over with a newly opened file, a new bank and
 * a new list.
 */
#include "scenes/opponent_list.h"

#include <cmath>
#include <string>

#include "door/input.h"
#include "door/output.h"
#include "door/pager.h"
#include "door/time_check.h"
#include "records/number_text.h"
#include "scenes/baccarat.h"

namespace scenes {
namespace {

using door::Color;

constexpr size_t kEntryWidth = 39;
// The counter starts as if the heading were entries; the Dealer's line is
// not counted, so the first More comes after the 39th stored player.
constexpr int kFirstCount = 5;
// Two entries share a line, so a page holds twice as many entries as lines.
constexpr int kEntriesPerPage = 2 * door::kPageLines;

// One entry of the list: number, name and money, in the left column (a
// bar follows) or the right (the line ends).
void SendEntry(door::Session& s, const std::string& number, const std::string& name, const std::string& money,
               bool left) {
  door::SendText(s, Color::kWhite, number);
  door::SendText(s, Color::kRed, name);
  size_t length = number.size() + name.size() + money.size();
  // The lengths are unsigned, so an entry wider than the column has to be caught before
  // subtracting; it gets no padding and pushes the bar to the right.
  std::string padded = money + std::string(length < kEntryWidth ? kEntryWidth - length : 0, ' ');
  if (left) {
    door::SendText(s, Color::kYellow, padded);
    door::SendText(s, Color::kMagenta, "|");
  } else {
    door::SendLine(s, Color::kYellow, padded);
  }
}

std::string Money(float amount) { return records::NoSpaces(records::NumberText(amount)); }

// Pads to three digits to keep the names aligned: 7 becomes two blanks and "7. ", while 1234 is
// left at its full width.
std::string RightAligned(int n) {
  std::string digits = std::to_string(n);
  return std::string(digits.size() < 3 ? 3 - digits.size() : 0, ' ') + digits + ". ";
}

// The list; says how many records the player file holds.
int ListOpponents(street::Game& g, records::RecordFile& file, float bank) {
  door::Session& s = g.session;
  door::NewScreen(s);
  door::SendLine(s, Color::kCyan, " User number, name and score.            User number, name and score.");
  door::SendLine(s, Color::kMagenta, std::string(39, '-') + "+" + std::string(39, '-'));
  SendEntry(s, "  0. ", "The Dealer  ", "$" + Money(bank), true);
  int count = file.Count();
  // The Dealer already fills the first left column, so the first stored player goes right, the
  // second left, and so on.
  int shown = 1;
  door::Pager pager(s, door::Pager::kHonoured, kFirstCount, kEntriesPerPage);
  for (int n = 1; n <= count && !pager.Stopped(); ++n) {
    // The player's own number is skipped without counting, so the columns still alternate.
    if (n == g.PlayerNo) continue;
    records::PlayerRecord p = records::DecodePlayer(file.Read(n));
    SendEntry(s, RightAligned(n), records::SpaceFreeName(p), "  $" + Money(p.Cash), shown % 2 == 0);
    ++shown;
    pager.Counted();
  }
  if (!pager.Stopped()) {
    // An odd total means the last entry stands on the left and its line is still open.
    if (shown % 2 == 1) door::SendEmptyLine(s);
    door::SendEmptyLine(s);
  }
  return count;
}

void Refuse(door::Session& s, const char* why) {
  door::SendLine(s, Color::kRed, why);
  door::PauseForEnter(s);
}

}  // namespace

Opponent ChooseOpponent(street::Game& g) {
  door::Session& s = g.session;
  for (;;) {
    float bank = DealerBank(g.Player.Cash);
    records::RecordFile file = records::OpenPlayerFile(g.io, g.NetworkMode);
    int count = ListOpponents(g, file, bank);
    door::ShowTimeLeft(s);
    std::string typed = door::AskWithDefault(s, Color::kBlue, "Choose your opponent's number ", "=0? ");
    // Fractions are dropped before the checks: 2.7 picks player 2, and 0.5 becomes 0, the Dealer.
    double number = std::floor(records::LeadingNumber(records::CutAmountAnswer(typed)));
    // The Dealer plays with the bank just shown in the list.
    if (number <= 0) return DealerOpponent(bank, *s.random);
    if (number == g.PlayerNo) {
      Refuse(s, "You can't play against yourself! Choose another player.");
    } else if (number > count) {
      Refuse(s, "That is not a valid opponent's number!");
    } else {
      int n = static_cast<int>(number);
      return StoredOpponent(n, records::DecodePlayer(file.Read(n)));
    }
  }
}

}  // namespace scenes
