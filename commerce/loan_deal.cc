/*
 * Makes one deal with the loan shark and tells the player how it ended. LoanDeal runs Borrow or
 * PayBack inside street::WithCurrentRecord, so that the checks and the changes use the same state
 * of the record. A refusal comes back as text and is sent only after the update, followed by the
 * farewell or the debt that remains.
 */
#include "commerce/loan_deal.h"

#include <cmath>

#include "door/output.h"
#include "records/number_text.h"

namespace commerce {
namespace {

using door::Color;

constexpr float kBorrowLimits[] = {5000, 15000, 40000, 100000, 250000, 600000};
constexpr double kDebtFactor = 1.5;
constexpr double kLoanDays = 7;

constexpr char kOwingText[] = "You can't borrow any more money until you pay me back!";
constexpr char kLimitText[] = "You aren't qualified for that high of a loan!";
constexpr char kNoDebtText[] = "You don't owe me any money, thief! Lucky I'm so honest, heh, heh.";
constexpr char kCashText[] = "You can't afford to pay me that much, thief!";
constexpr char kFarewellText[] = "Remember to visit us for all of your borrowing needs!";

// Each returns its refusal, or nullptr when the deal is made.
const char* Borrow(records::PlayerRecord& p, double amount, float max_borrow) {
  if (p.LoanOwed > 0) return kOwingText;
  // Compared as a double before any cast, so a typed 1e300 is refused here and never narrowed to
  // float.
  if (amount > max_borrow) return kLimitText;
  // Borrowing 3 gives 4.5, so 4 is owed.
  p.LoanOwed = static_cast<float>(std::floor(amount * kDebtFactor));
  p.LoanDaysLeft = kLoanDays;
  p.Cash += static_cast<float>(amount);
  return nullptr;
}

const char* PayBack(records::PlayerRecord& p, double amount) {
  if (p.LoanOwed <= 0) return kNoDebtText;
  if (p.Cash - amount < 0) return kCashText;
  p.Cash -= static_cast<float>(amount);
  p.LoanOwed -= static_cast<float>(amount);
  return nullptr;
}

}  // namespace

float BorrowLimit(int level) {
  // Keeps the index inside the six limits: level -1 gets 5000 and level 9 gets 600000.
  if (level < 0) level = 0;
  if (level > 5) level = 5;
  return kBorrowLimits[level];
}

void LoanDeal(street::Game& g, std::string_view letter, double amount, float max_borrow) {
  const char* refusal = nullptr;
  // The debt and the cash as his record holds them now: another node may
  // have robbed him or lent him more at baccarat since he came in.
  street::WithCurrentRecord(g, [&](records::PlayerRecord& p) {
    if (letter == "b") refusal = Borrow(p, amount, max_borrow);
    if (letter == "p") refusal = PayBack(p, amount);
    // An overpayment leaves a negative debt, such as 7500 - 9000 = -1500, which is cleared here
    // together with the days.
    if (p.LoanOwed <= 0) {
      p.LoanOwed = 0;
      p.LoanDaysLeft = 0;
    }
    return true;
  });
  door::Session& s = g.session;
  const records::PlayerRecord& p = g.Player;
  if (refusal != nullptr) door::SendLine(s, Color::kRed, refusal);
  // Also reached after a refusal when nothing is owed, so a loan above the limit gets both the red
  // line and the farewell.
  if (p.LoanOwed <= 0) {
    door::SendLine(s, Color::kGreen, kFarewellText);
    return;
  }
  door::SendLine(s, Color::kGreen,
                 "You now owe me $" + records::NumberText(p.LoanOwed) + ", which must be paid in" +
                     records::NumberText(p.LoanDaysLeft) + " day(s)!");
}

}  // namespace commerce
