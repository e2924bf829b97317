/*
 * Works out a theft's odds from two levels and, by a draw from the session, the wording of its
 * reports.
 */
#include "scenes/theft.h"

namespace scenes {
namespace {

constexpr const char* kCatchers[] = {
    "vigilantes are", "boy scouts are", "neighbors are", "other thieves are", "cops are", "SysOp is",
};
constexpr int kCatcherCount = sizeof(kCatchers) / sizeof(kCatchers[0]);

}  // namespace

int TheftChance(int thief_level, int victim_level) {
  if (thief_level == victim_level) return 50;
  // The victim's own level counts, not the gap between the two.
  if (thief_level > victim_level) return 50 + 10 * victim_level;
  return 50 - 10 * victim_level;
}

std::string HideName(door::Session& s, int level) {
  int draw = s.random->WholeUpTo(100);
  // Level 1 hides on draws 0 to 19, level 5 on all but 100.
  return 20 * level > draw ? "Someone" : s.CallerName;
}

// The bound passed is itself a possible draw, hence the last index and not the count.
std::string DrawCatcher(door::Session& s) { return kCatchers[s.random->WholeUpTo(kCatcherCount - 1)]; }

}  // namespace scenes
