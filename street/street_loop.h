#pragma once

#include <string>
#include <string_view>

#include "street/game.h"

namespace street {

// The short form of travel typed at the street prompt: "g", a separator,
// the place number, a separator, the way ("g 3 2", "g 12 5").
struct FastTravel {
  bool valid = false;
  int destination = 0;
  int way = 0;
};
// Reads `line` as typed. Valid only for a known place other than
// `location` and a way of 1 to 5.
FastTravel ParseFastTravel(std::string_view line, double location);

// The street until the call ends (the quit command, or the door ending it
// from inside a prompt): from its top or straight at its prompt.
[[noreturn]] void RunStreet(Game& g, Next first);

// Marks the player as arrived and clears the screen.
void StreetTop(Game& g);
// Shows where the player stands and his turns, reads one command and
// carries it out.
Next StreetPrompt(Game& g);
// One street command by its letter (lower case, "" for an empty line).
Next StreetCommand(Game& g, const std::string& letter);
// Every letter StreetCommand acts on.
std::string StreetCommandLetters();

}  // namespace street
