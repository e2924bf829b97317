#pragma once

#include <string>

#include "platform/random.h"
#include "records/player_record.h"
#include "scenes/baccarat.h"
#include "street/game.h"

namespace scenes {

// Whom the player faces at the baccarat table for one visit: the house or
// a stored player, who plays from his record by the settings its owner
// chose.
struct Opponent {
  int Number = 0;  // the stored player's record number; 0 for the Dealer
  std::string DisplayName = "The Dealer";
  std::string FirstWord = "him";
  float Money = 0;  // the stake
  int StopCard = 9;
  double Trait = 5;
  Loan loan;                   // a stored player's, after any forced loan
  records::PlayerRecord Base;  // a stored player's record as read when chosen
};

// The house with `bank` to play with and a trait drawn from 1 to 5, where 5
// comes up twice as often as each of the others.
Opponent DealerOpponent(float bank, platform::Random& random);

// Stored player `number` as read: named by the first word of each name,
// playing with his cash or, without cash, with a forced loan booked now.
Opponent StoredOpponent(int number, const records::PlayerRecord& record);

// A stored opponent's record as the visit leaves it: as read, with the
// stake as its cash and the loan fields after a forced loan.
records::PlayerRecord OpponentRecord(const Opponent& opponent);

// Writes a stored opponent's record back, keeping what another node changed
// in it since it was read. The Dealer has no record: nothing is written.
void SaveOpponent(street::Game& g, const Opponent& opponent);

}  // namespace scenes
