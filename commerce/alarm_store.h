#pragma once

#include "records/player_record.h"
#include "street/game.h"

namespace commerce {

inline constexpr float kAlarmPrice = 75000;

// Takes the price and installs the alarm when Cash covers it; says whether
// it did. An alarm already installed is paid for again.
bool BuyAlarm(records::PlayerRecord& player);

}  // namespace commerce
