/*
 * Builds ANSI colour sequences from PC colour numbers, using a table that swaps the red and blue
 * bits.
 */
#include "platform/pc_colors.h"

namespace platform {
namespace {

constexpr char kAnsiDigits[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};

}  // namespace

char AnsiDigit(int pc_color) { return kAnsiDigits[(pc_color & 15) % 8]; }

std::string AnsiSequence(int pc_color) {
  return std::string(pc_color > 7 ? "\x1b[1;3" : "\x1b[0;3") + AnsiDigit(pc_color) + "m";
}

}  // namespace platform
