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

void Borrow(door::Session& s, records::PlayerRecord& p, double amount, float max_borrow) {
  if (p.LoanOwed > 0) {
    door::SendLine(s, Color::kRed, kOwingText);
  } else if (amount > max_borrow) {
    door::SendLine(s, Color::kRed, kLimitText);
  } else {
    p.LoanOwed = static_cast<float>(std::floor(amount * kDebtFactor));
    p.LoanDaysLeft = kLoanDays;
    p.Cash += static_cast<float>(amount);
  }
}

void PayBack(door::Session& s, records::PlayerRecord& p, double amount) {
  if (p.LoanOwed <= 0) {
    door::SendLine(s, Color::kRed, kNoDebtText);
  } else if (p.Cash - amount < 0) {
    door::SendLine(s, Color::kRed, kCashText);
  } else {
    p.Cash -= static_cast<float>(amount);
    p.LoanOwed -= static_cast<float>(amount);
  }
}

}  // namespace

float BorrowLimit(int level) {
  if (level < 0) level = 0;
  if (level > 5) level = 5;
  return kBorrowLimits[level];
}

void LoanDeal(door::Session& s, records::PlayerRecord& p, std::string_view letter, double amount,
              float max_borrow) {
  if (letter == "b") Borrow(s, p, amount, max_borrow);
  if (letter == "p") PayBack(s, p, amount);
  if (p.LoanOwed <= 0) {
    p.LoanOwed = 0;
    p.LoanDaysLeft = 0;
    door::SendLine(s, Color::kGreen, kFarewellText);
    return;
  }
  door::SendLine(s, Color::kGreen,
                 "You now owe me $" + records::NumberText(p.LoanOwed) + ", which must be paid in" +
                     records::NumberText(p.LoanDaysLeft) + " day(s)!");
}

}  // namespace commerce
