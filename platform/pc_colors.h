#pragma once

#include <string>

namespace platform {

// The PC's sixteen text colours by number, as the sysop's console, the
// door's colours for the caller and the daily run's report all use them:
// 0 to 7 dark, 8 to 15 their bright forms.
enum PcColor : int {
  kBlack = 0,
  kDimBlue = 1,
  kLightGrey = 7,
  kBrightBlue = 9,
  kBrightGreen = 10,
  kBrightCyan = 11,
  kBrightRed = 12,
  kBrightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

// The ANSI colour digit of a PC colour (PC and ANSI order red and blue
// differently).
char AnsiDigit(int pc_color);

// The sequence that selects a PC colour on an ANSI terminal: "\x1b[1;3Nm"
// for a bright colour, "\x1b[0;3Nm" for a dark one.
std::string AnsiSequence(int pc_color);

}  // namespace platform
