/*
 * Runs one visit to the loan shark: it shows the debt or the limit, asks for a letter and an
 * amount, and hands both to LoanDeal. Any other letter, or an amount that is not above zero, ends
 * the visit with the record's money untouched.
 */
#include "commerce/loan_deal.h"
#include "commerce/pieces.h"
#include "commerce/places.h"
#include "door/input.h"
#include "records/number_text.h"
#include "street/place_greeting.h"

namespace commerce {

using door::Color;

street::Next VisitLoanSharks(street::Game& g) {
  door::Session& s = g.session;
  street::PlaceGreeting(g, true);
  door::NewScreen(s);
  // The same value is shown and later enforced by LoanDeal.
  float max_borrow = BorrowLimit(g.Level);
  street::BringInRecord(g);
  if (g.Player.LoanOwed > 0)
    door::SendLine(s, Color::kYellow, "You currently owe $" + records::NumberText(g.Player.LoanOwed));
  else
    door::SendLine(s, Color::kYellow, "You may borrow up to $" + records::NumberText(max_borrow));
  SendPieces(s, {{Color::kCyan, "B)"}, {Color::kWhite, "orrow money, or "}, {Color::kGreen, "P)"}});
  std::string letter = door::FirstLetter(door::AskWithDefault(s, Color::kWhite, "ay back ", "=none? "));
  if (letter != "b" && letter != "p") return street::Next::kStreetPrompt;
  std::string typed = door::AskWithDefault(s, Color::kBlue, "How much money ", "=nothing? ");
  double amount = records::LeadingNumber(records::WholeNumberAnswer(typed));
  // Written as a negation so that a NaN would be turned away too.
  if (!(amount > 0)) return street::Next::kStreetPrompt;
  LoanDeal(g, letter, amount, max_borrow);
  return street::Next::kStreetPrompt;
}

}  // namespace commerce
