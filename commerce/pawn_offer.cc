#include "commerce/pawn_offer.h"

#include <cmath>
#include <iterator>

namespace commerce {
namespace {

// Percentages of the value offered at haggle counts 1 to 5: the better one
// when the offer's draw (0 to 100) is above 20, and the throw-out threshold
// of the second draw (above it, the player is out; 100 never).
struct Step {
  int good_percent;
  int poor_percent;
  int out_above;
};
constexpr Step kSteps[] = {
    {75, 75, 100}, {85, 75, 95}, {95, 85, 90}, {100, 95, 85}, {100, 95, 80},
};
constexpr int kStepCount = static_cast<int>(std::size(kSteps));
constexpr int kPoorDrawAtMost = 20;

constexpr const char* kRemarks[] = {
    "For that price, I could put my kids through thieving school!",
    "Look, man, these are some tight times we live in!",
    "I have a wife and four kids to support, come on!",
    "What, do I look like I'm made of money or sumthin'?",
    "You have no other choice, I'm the only pawn in town!",
    "No one else in this town would touch those shabby goods!",
    "I'm already overstocked with those items!",
    "Haven't you heard of inflation?",
    "Talking to you is like talking to a mule!",
    "I'm trying to save up so I can move outta this town!",
    "That's a pretty good price for a HOT item.",
    "C'mon, my wife needs an operation ... a facelift operation.",
    "I wonder where the poor person you stole that off of is?",
    "I was just robbed! That's all the money I got!",
    "You're lucky I'm BUYING it from you, I could just steal it!",
    "What ... do I look like a car salesman to you??",
};
constexpr int kRemarkCount = static_cast<int>(std::size(kRemarks));

// The whole part of `percent` % of `value`, computed without a binary
// fraction so that 85 % of 1000 is 850 and not 849.
float Share(float value, int percent) { return static_cast<float>(std::floor(double{value} * percent / 100)); }

}  // namespace

PawnDeal PawnOffer(float value, int haggle, platform::Random& random) {
  PawnDeal deal;
  if (haggle < 1 || haggle > kStepCount) {
    deal.thrown_out = true;
    return deal;
  }
  const Step& step = kSteps[haggle - 1];
  if (haggle == 1) {
    deal.offer = Share(value, step.good_percent);
    deal.remark = kRemarks[random.WholeUpTo(kRemarkCount - 1)];
    return deal;
  }
  int x = random.WholeUpTo(100);
  deal.offer = Share(value, x > kPoorDrawAtMost ? step.good_percent : step.poor_percent);
  deal.remark = kRemarks[random.WholeUpTo(kRemarkCount - 1)];
  deal.thrown_out = random.WholeUpTo(100) > step.out_above;
  return deal;
}

}  // namespace commerce
