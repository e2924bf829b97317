/*
 * Writes the run's report to a stream, flushing each piece of text at once and holding back escape
 * sequences when colour is off.
 */
#include "daily/run_console.h"

#include <string>

#include "platform/pc_colors.h"

namespace daily {

RunConsole::~RunConsole() {
  if (coloured_) out_ << "\x1b[0m" << std::flush;
}

void RunConsole::Clear() {
  if (colour_) out_ << "\x1b[2J\x1b[H";
}

void RunConsole::Color(int pc_colour) {
  if (!colour_ || pc_colour < 0 || pc_colour > 15) return;
  // The leading 0 clears bold left by an earlier bright colour.
  out_ << (pc_colour > 7 ? "\x1b[0;1;3" : "\x1b[0;3") << platform::AnsiDigit(pc_colour) << 'm';
  coloured_ = true;
}

void RunConsole::Text(std::string_view text) { out_ << text << std::flush; }

void RunConsole::Line(std::string_view text) { out_ << text << '\n' << std::flush; }

}  // namespace daily
