#pragma once

// The people of the city park and what they carry, from which the supplied
// files SKULKMON and SKULITEM are made (make_park_files). The people come in
// the groups the desk sergeant's tips name, each group in its tip's order
// from level 0 up, so that a tip bought at the headquarters is true.

#include <string>
#include <vector>

namespace parkdata {

struct Person {
  const char* tip_word;  // the person as the group's tip names him
  const char* name;      // "a ..." as the park shows him
  const char* description;
  const char* own_item;  // what only he carries (category 5)
};

struct Group {
  const char* tip;  // the sergeant's tip that lists the group
  bool police;      // their own items are badges, which pawn high
  std::vector<Person> people;  // level 0 first
};

const std::vector<Group>& Groups();

// The tip that ranks the jewels (category 2) by value, cheapest first.
inline constexpr char kJewelTip[] = "Green, purple, blue, orange, clear and eyes.";

inline constexpr int kLevels = 6;
inline constexpr int kSharedCategories = 4;  // categories 1 to 4: one item per level
// Category names, for the notes.
inline constexpr const char* kCategoryNames[] = {"wallet", "jewel", "watch", "coat", "own item"};

// Item names of categories 1 to 4 by level.
extern const char* const kSharedItems[kSharedCategories][kLevels];
// Values in dollars by level: categories 1 to 5, then a police badge.
extern const int kValues[kLevels][6];

struct Files {
  std::string people;  // SKULKMON
  std::string items;   // SKULITEM
};
// Both files' bytes: the items of categories 1 to 4 first (records 1 to 24,
// category by category, level 0 first), then every person's own item in
// the order of the people.
Files BuildFiles();

}  // namespace parkdata
