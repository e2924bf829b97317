#include "daily/run_console.h"

#include <string>

namespace daily {
namespace {

// ANSI colour digit of PC colours 0 to 7; 8 to 15 are their bright forms.
constexpr char kAnsiDigit[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};

}  // namespace

RunConsole::~RunConsole() {
  if (coloured_) out_ << "\x1b[0m" << std::flush;
}

void RunConsole::Clear() {
  if (colour_) out_ << "\x1b[2J\x1b[H";
}

void RunConsole::Color(int pc_colour) {
  if (!colour_ || pc_colour < 0 || pc_colour > 15) return;
  out_ << (pc_colour > 7 ? "\x1b[0;1;3" : "\x1b[0;3") << kAnsiDigit[pc_colour % 8] << 'm';
  coloured_ = true;
}

void RunConsole::Text(std::string_view text) { out_ << text << std::flush; }

void RunConsole::Line(std::string_view text) { out_ << text << '\n' << std::flush; }

}  // namespace daily
