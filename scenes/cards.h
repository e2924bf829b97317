#pragma once

#include <array>
#include <string>

#include "platform/random.h"

namespace scenes {

// One baccarat card: its name as the table announces it ("an eight of
// Hearts") and its value, 0 to 9.
struct Card {
  std::string Name;
  int Value = 0;
};

// Fifteen faces, not thirteen: there is a "one" beside the Ace and a
// "deuce" beside the two.
inline constexpr int kFaceCount = 15;
inline constexpr int kSuitCount = 4;

// The card of face `face` (0 to 14) and suit `suit` (0 to 3).
Card CardOf(int face, int suit);

using Hand = std::array<Card, 3>;

// Three cards, each its face and then its suit drawn from `random`. Every
// card is drawn on its own: nothing leaves the decks.
Hand DealThreeCards(platform::Random& random);

// A total with one more card: only the last digit counts.
int AddCard(int total, int value);

}  // namespace scenes
