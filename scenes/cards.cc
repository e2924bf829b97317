/*
 * Builds baccarat cards from two tables: DealThreeCards draws a face and a suit index per card,
 * and CardOf joins the texts and takes the face's value.
 */
#include "scenes/cards.h"

namespace scenes {
namespace {

struct Face {
  const char* text;
  int value;
};

constexpr Face kFaces[kFaceCount] = {
    {"a deuce of ", 2}, {"a one of ", 1},   {"a two of ", 2},    {"a three of ", 3}, {"a four of ", 4},
    {"a five of ", 5},  {"a six of ", 6},   {"a seven of ", 7},  {"an eight of ", 8}, {"a nine of ", 9},
    {"a ten of ", 0},   {"a Jack of ", 0},  {"a Queen of ", 0},  {"a King of ", 0},  {"an Ace of ", 1},
};

constexpr const char* kSuits[kSuitCount] = {"Spades", "Hearts", "Diamonds", "Clubs"};

}  // namespace

Card CardOf(int face, int suit) { return {std::string(kFaces[face].text) + kSuits[suit], kFaces[face].value}; }

Hand DealThreeCards(platform::Random& random) {
  Hand hand;
  for (Card& card : hand) {
    int face = random.WholeUpTo(kFaceCount - 1);
    int suit = random.WholeUpTo(kSuitCount - 1);
    card = CardOf(face, suit);
  }
  return hand;
}

// With both arguments from 0 to 9 the sum is at most 18, so one subtraction is enough: 8 + 9 = 17
// gives 7.
int AddCard(int total, int value) {
  int sum = total + value;
  return sum > 9 ? sum - 10 : sum;
}

}  // namespace scenes
