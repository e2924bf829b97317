#pragma once

// For tests of a whole call: the keys a scripted caller types, and the
// pieces looked for in what he was sent.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace testing_support {

// The lines as typed, each ended by Enter.
inline std::string Keys(const std::vector<std::string>& lines) {
  std::string keys;
  for (const std::string& line : lines) keys += line + "\r";
  return keys;
}

// Finds each of `pieces` in `text`, each after the one before; the
// position after the last, or npos with a failure naming the missing one.
inline size_t FindInOrder(const std::string& text, const std::vector<std::string>& pieces) {
  size_t at = 0;
  for (const std::string& piece : pieces) {
    size_t found = text.find(piece, at);
    if (found == std::string::npos) {
      ADD_FAILURE() << "missing after byte " << at << ": " << piece;
      return std::string::npos;
    }
    at = found + piece.size();
  }
  return at;
}

}  // namespace testing_support
