#pragma once

// How the campaign counts money: what every caller's own screen says he won
// and lost at the table, what the paper says the contracts took, and the
// player file against both.

#include <map>
#include <string>
#include <vector>

#include "bench/campaign_doors.h"
#include "records/player_record.h"

namespace campaign {

// A caller's table: his record number, his opponent's, and the opponent's
// name as the table shows it.
struct Seat {
  int caller = 0, opponent = 0;
  std::string opponent_name;
};

// Cash moved by record number, and the rounds by their ends.
struct Played {
  std::map<int, double> cash;
  int won = 0, lost = 0, ties = 0;
};

// Every door's rounds, each at `bet`. A door that did not play `rounds`
// rounds, or a round whose winner is neither side, cannot be counted (a
// std::runtime_error).
Played WhatTheScreensSay(const std::vector<Door>& doors, const std::vector<Seat>& seats, int bet, int rounds);

// The contracts the paper says were carried out: their amounts by the
// victim's record number. `numbers` gives a record's number by its name as
// the paper writes it; `lines` is set to the contract lines found.
using Taken = std::map<int, std::vector<double>>;
Taken WhatThePaperSays(const std::string& paper, const std::map<std::string, int>& numbers, int& lines);

// Each player's cash and loan against what he started with, what the
// screens say he won and lost and what the paper says contracts took.
struct Money {
  double made = 0, lost = 0;
  int robbed_twice = 0;  // victims short by their contracts' amounts once more or oftener
  std::string faults;    // a line for each player whose record is off
};

// `start`: the records as the round began; `users`: SKULUSER as it ended,
// as many records; `reruns`: how often the daily run was run again (so how
// often a contract could have been carried out once more). A loan is to
// stand as it was, one day nearer its end.
Money CheckMoney(const std::vector<records::PlayerRecord>& start, const std::string& users, const Played& played,
                 const Taken& taken, int reruns);

}  // namespace campaign
