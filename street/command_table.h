#pragma once

#include <span>
#include <string_view>

namespace street {

// The row of a prompt's command table that `letter` (one letter, as
// door::AskLetter gives it) chooses: the first whose `letters` hold it.
// nullptr for an empty answer or a letter no row has.
template <typename Row>
const Row* FindCommand(std::span<const Row> commands, std::string_view letter) {
  if (letter.size() != 1) return nullptr;
  for (const Row& command : commands)
    if (command.letters.find(letter[0]) != std::string_view::npos) return &command;
  return nullptr;
}

}  // namespace street
