#include "daily/contracts.h"

#include "platform/failure.h"

namespace daily {
namespace {

enum TrapSite {
  kNoSuchMercenary = 6001,
};

struct Mercenary {
  int span;   // the draw is a whole number from 0 to span
  int floor;  // a draw at or below this gives `fixed` instead
  int fixed;
};

// Mercenary 1 keeps whatever he draws, 0 included.
constexpr Mercenary kMercenaries[] = {
    {20000, -1, 0},
    {40000, 20000, 25000},
    {80000, 40000, 60000},
    {160000, 80000, 110000},
    {320000, 160000, 250000},
};

}  // namespace

int MercenaryNumber(char digit) { return digit >= '1' && digit <= '5' ? digit - '0' : 0; }

int StolenAmount(int mercenary, platform::Random& random) {
  if (mercenary < 1 || mercenary > 5) throw platform::Failure(platform::error::kBadValue, kNoSuchMercenary, "no such mercenary");
  const Mercenary& m = kMercenaries[mercenary - 1];
  int draw = random.WholeUpTo(m.span);
  return draw > m.floor ? draw : m.fixed;
}

}  // namespace daily
