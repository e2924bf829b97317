/*
 * Checks the theft rules against tables of exact results, with scripted draws put into the session
 * so that every random outcome is fixed.
 */
#include "scenes/theft.h"

#include <gtest/gtest.h>

#include "tests/door_harness.h"
#include "tests/fakes.h"

namespace scenes {
namespace {

using testing_support::Draw;
using testing_support::ListRandom;

// A level 5 thief against level 4 gets 50 + 40 = 90 though the gap is one; a level 4 thief against
// level 5 gets 50 - 50 = 0.
TEST(TheftChanceTest, TheVictimsLevelCountsNotTheGap) {
  struct Case {
    int thief, victim, chance;
  } cases[] = {
      {0, 0, 50}, {3, 3, 50}, {5, 5, 50}, {5, 0, 50}, {5, 4, 90}, {2, 1, 60},
      {0, 5, 0},  {0, 1, 40}, {4, 5, 0},  {1, 4, 10}, {3, 2, 70},
  };
  for (const Case& c : cases) EXPECT_EQ(TheftChance(c.thief, c.victim), c.chance) << c.thief << " " << c.victim;
}

TEST(HideNameTest, TwentyTimesTheLevelAgainstTheDraw) {
  // The draws sit on both sides of the bound: 19 and 20 for level 1, 99 and 100 for level 5.
  struct Case {
    int level, draw;
    const char* name;
  } cases[] = {
      {0, 0, "JOHN Smith"},  {0, 100, "JOHN Smith"}, {1, 19, "Someone"},  {1, 20, "JOHN Smith"},
      {5, 0, "Someone"},     {5, 99, "Someone"},     {5, 100, "JOHN Smith"},
  };
  for (const Case& c : cases) {
    testing_support::RemoteSession remote;
    ListRandom draws({Draw(c.draw, 100)});
    remote.s.random = &draws;
    EXPECT_EQ(HideName(remote.s, c.level), c.name) << c.level << " " << c.draw;
  }
}

TEST(DrawCatcherTest, SixCatchersDrawnUniformly) {
  // Written out again in order, so a changed or reordered table fails here.
  const char* expected[] = {"vigilantes are", "boy scouts are", "neighbors are",
                            "other thieves are", "cops are", "SysOp is"};
  for (int i = 0; i < 6; ++i) {
    testing_support::RemoteSession remote;
    ListRandom draws({Draw(i, 5)});
    remote.s.random = &draws;
    EXPECT_EQ(DrawCatcher(remote.s), expected[i]);
  }
}

}  // namespace
}  // namespace scenes
