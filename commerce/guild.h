#pragma once

#include <string>
#include <string_view>

#include "platform/random.h"
#include "street/game.h"

namespace commerce {

inline constexpr int kMercenaryCount = 5;

// What mercenary 1 to 5 costs.
float MercenaryPrice(int mercenary);

enum class Payment { kPaid = 0, kNotEnoughCash = -1 };

// Lowers `cash` by the mercenary's price when it covers the price;
// otherwise leaves it.
Payment PayMercenary(float& cash, int mercenary);

// The victim named by a typed answer: its value when above 0, not above
// `list_count` and nearest to a whole number of at least 1 (a half going
// to the even one); otherwise one of 1 to `list_count` at random.
int ChooseVictim(std::string_view answer, int list_count, platform::Random& random);

// Chooses the victim, appends the contract (victim, the caller's PlayerNo,
// the mercenary) at the true end of JUMPLIST, and returns the mercenary's
// remark, drawn at random.
std::string AddContract(street::Game& g, std::string_view victim_answer, int list_count, int mercenary);

}  // namespace commerce
