/*
 * Checks the players' money after a campaign against what it should be. WhatTheScreensSay() adds
 * up wins and losses from the doors' output, and WhatThePaperSays() collects the thefts reported
 * in the paper, both keyed by player number. CheckMoney() applies the two to the starting records
 * and compares the result with the saved ones, describing each difference in `faults`. Output that
 * does not fit the script throws instead of being counted.
 */
#include "bench/campaign_ledger.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace campaign {
namespace {

// Drops colour and cursor sequences so that plain text can be searched. A sequence runs from ESC
// and '[' to the first character between '@' and '~', so "ESC[1;31mHi" becomes "Hi". An ESC
// without '[' loses only itself.
std::string WithoutEscapes(const std::string& text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\x1b') {
      plain += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '[') {
      i += 2;
      while (i < text.size() && !(text[i] >= '@' && text[i] <= '~')) ++i;
    }
  }
  return plain;
}

// Whether `amount` is what the contracts from `from` on took once more,
// each up to `times` times over: a victim short by that was robbed again
// by a rerun.
bool TakenAgain(const std::vector<double>& contracts, double amount, int times, size_t from = 0) {
  // Tries each count from 0 to `times` for one contract and passes the remainder to the next. With
  // contracts of 100 and 40, 180 is found when `times` is 2 (100 + 2 * 40) but not when it is 1,
  // where the sums end at 140. The comparison is exact, which suits whole dollars.
  if (amount == 0) return true;
  if (from == contracts.size() || amount < 0) return false;
  for (int k = 0; k <= times; ++k)
    if (TakenAgain(contracts, amount - k * contracts[from], times, from + 1)) return true;
  return false;
}

}  // namespace

// Seats go with doors by index. What the caller wins the opponent loses: at a bet of 50, a win
// adds 50 to one and takes 50 from the other, so the sum over all players stays zero.
Played WhatTheScreensSay(const std::vector<Door>& doors, const std::vector<Seat>& seats, int bet, int rounds) {
  const std::string winner = "The winner this round is ... ";
  Played played;
  for (size_t i = 0; i < doors.size(); ++i) {
    const Seat& seat = seats[i];
    std::string screen = WithoutEscapes(doors[i].sent);
    int seen = 0;
    for (size_t at = screen.find(winner); at != std::string::npos; at = screen.find(winner, at + 1), ++seen) {
      size_t from = at + winner.size();
      std::string who = screen.substr(from, screen.find('!', from) - from);
      double moved = 0;
      if (who == "you") {
        moved = bet, ++played.won;
      } else if (who == "no one, it's a tie") {
        ++played.ties;
      } else if (who == seat.opponent_name) {
        moved = -bet, ++played.lost;
      } else {
        throw std::runtime_error("door " + std::to_string(i + 1) + ": a round won by \"" + who + "\"");
      }
      played.cash[seat.caller] += moved;
      played.cash[seat.opponent] -= moved;
    }
    // A missing or extra round would make the expected cash wrong, so it stops the check here.
    if (seen != rounds)
      throw std::runtime_error("door " + std::to_string(i + 1) + " played " + std::to_string(seen) + " rounds");
  }
  return played;
}

Taken WhatThePaperSays(const std::string& paper, const std::map<std::string, int>& numbers, int& lines) {
  const std::string hired = "A guild member, hired by ", stole = ", stole $", from = " from ";
  Taken taken;
  std::istringstream text(paper);
  lines = 0;
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // "A guild member, hired by Ann, stole $250 from Bob!" gives 250 under Bob's number. The
    // victim is sought from the end of the line. An empty line fails the first search, so back()
    // is not reached for it.
    size_t amount = line.find(stole), victim = line.rfind(from);
    if (line.find(hired) == std::string::npos || amount == std::string::npos || victim == std::string::npos ||
        victim < amount || line.back() != '!')
      continue;
    ++lines;
    std::string name = line.substr(victim + from.size(), line.size() - 1 - victim - from.size());
    auto number = numbers.find(name);
    if (number == numbers.end()) throw std::runtime_error("a contract on nobody: " + line);
    taken[number->second].push_back(std::atof(line.c_str() + amount + stole.size()));
  }
  return taken;
}

Money CheckMoney(const std::vector<records::PlayerRecord>& start, const std::string& users, const Played& played,
                 const Taken& taken, int reruns) {
  Money m;
  for (size_t i = 0; i < start.size(); ++i) {
    int n = static_cast<int>(i + 1);
    // Records lie one after another in player order, numbered from 1, so player 1 is at offset 0.
    records::PlayerRecord now = records::DecodePlayer(
        std::string_view(users).substr(i * records::kPlayerRecordLength, records::kPlayerRecordLength));
    const records::PlayerRecord& was = start[i];
    double moved = played.cash.count(n) ? played.cash.at(n) : 0;
    std::vector<double> contracts = taken.count(n) ? taken.at(n) : std::vector<double>{};
    double stolen = 0;
    for (double amount : contracts) stolen += amount;
    // From 1000 with 50 lost at play and 200 stolen, 750 is expected. If 550 is found, `off` is
    // -200, which a rerun taking the same contract again explains.
    double off = static_cast<double>(now.Cash) - (static_cast<double>(was.Cash) + moved - stolen);
    (off > 0 ? m.made : m.lost) += std::fabs(off);
    char line[160];
    if (off != 0) {
      bool again = off < 0 && TakenAgain(contracts, -off, reruns);
      m.robbed_twice += again ? 1 : 0;
      std::snprintf(line, sizeof line, "  player %d: cash %.0f, %s $%.0f%s\n", n, static_cast<double>(now.Cash),
                    off > 0 ? "made" : "lost", std::fabs(off),
                    again ? ", what his contracts took, again: robbed twice or more" : "");
      m.faults += line;
    }
    // The debt must be unchanged and a running loan exactly one day shorter, however many reruns
    // there were: 3 days must become 2, and 1 is reported. With no days left before, only the debt
    // is compared.
    if (now.LoanOwed != was.LoanOwed || (was.LoanDaysLeft > 0 && now.LoanDaysLeft != was.LoanDaysLeft - 1)) {
      std::snprintf(line, sizeof line, "  player %d: a loan of $%.0f for %.0f days, not $%.0f for %.0f\n", n,
                    static_cast<double>(now.LoanOwed), now.LoanDaysLeft, static_cast<double>(was.LoanOwed),
                    was.LoanDaysLeft - 1);
      m.faults += line;
    }
  }
  return m;
}

}  // namespace campaign
