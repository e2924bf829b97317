/*
 * Runs a visit to the mall as a loop: ask for a store, draw a theft, then pay the player or hand
 * him over to the capture. The odds come from a table by rank level and store, the takes from one
 * by store. Stores count from 1, so both tables are indexed one lower and 0 is free to mean
 * leaving.
 */
#include "scenes/mall.h"

#include <algorithm>

#include "door/input.h"
#include "door/output.h"
#include "door/time_check.h"
#include "records/number_text.h"
#include "street/capture.h"
#include "street/place_greeting.h"

namespace scenes {
namespace {

using door::Color;

constexpr int kLevels = 6;

// Odds in percent: they rise with the rank down each column and fall towards the richer stores
// along each row.
constexpr int kStoreOdds[kLevels][kStoreCount] = {
    {42, 32, 22, 12, 7},   // Thug
    {57, 42, 32, 24, 12},  // Robber
    {72, 52, 46, 33, 27},  // Thief
    {82, 67, 57, 47, 37},  // Prowler
    {92, 79, 72, 64, 52},  // Master Thief
    {99, 92, 88, 85, 82},  // Crime Lord
};

constexpr int kLargestTake[kStoreCount] = {2500, 6000, 15000, 50000, 150000};

constexpr int kThefts = 5;

// The store picked at the prompt, or 0 for none.
int AskStore(door::Session& s) {
  door::ShowTimeLeft(s);
  door::SendText(s, Color::kYellow, "Steal from which store [");
  door::SendText(s, Color::kRed, "1");
  door::SendText(s, Color::kYellow, "-");
  door::SendText(s, Color::kRed, "5");
  // The first character alone counts, so 25 picks store 2 and -1 picks none.
  double store = records::LeadingNumber(door::FirstLetter(door::AskWithDefault(s, Color::kYellow, "] ", "=none? ")));
  return store > 0 && store <= kStoreCount ? static_cast<int>(store) : 0;
}

}  // namespace

// The level is clamped into the table but the store is not, so callers must pass 1 to 5.
int StoreOdds(int level, int store) { return kStoreOdds[std::clamp(level, 0, kLevels - 1)][store - 1]; }

float LargestTake(int store) { return static_cast<float>(kLargestTake[store - 1]); }

std::optional<float> StealFromStore(street::Game& g, int level, int store) {
  platform::Random& random = *g.session.random;
  int amount = random.WholeUpTo(kLargestTake[store - 1]);
  if (amount == 0) amount = 1;
  int draw = random.WholeUpTo(100);
  if (draw == 0) draw = 100;
  // A Thug in store 5 has odds of 7: draws 1 to 7 succeed, 8 and above are a capture.
  if (draw > StoreOdds(level, store)) return std::nullopt;
  g.Player.Cash += static_cast<float>(amount);
  return static_cast<float>(amount);
}

street::Next VisitMall(street::Game& g) {
  door::Session& s = g.session;
  street::PlaceGreeting(g, false);
  for (int thefts = 1;; ++thefts) {
    int store = AskStore(s);
    if (store == 0) return street::Next::kStreetTop;
    std::optional<float> taken = StealFromStore(g, g.Level, store);
    door::SendEmptyLine(s);
    if (!taken) return street::CapturePlayer(g, "guards are");
    door::SendText(s, Color::kBlue, "You managed to steal $");
    door::SendLine(s, Color::kWhite, records::NoSpaces(records::NumberText(*taken)) + "!");
    door::SendEmptyLine(s);
    if (thefts == kThefts) break;
  }
  door::SendLine(s, Color::kCyan, "The guards think you look suspicious so they escort you out!");
  return street::Next::kStreetPrompt;
}

}  // namespace scenes
