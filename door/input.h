#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "door/output.h"
#include "door/session.h"

namespace door {

// Sends `prompt` in `color`, then reads a line of at most 254 characters
// from the caller and the local keyboard, echoing it on both screens, and
// returns it. Returns only after Enter; the time-outs and a lost carrier
// end the door instead.
std::string Ask(Session& s, Color color, std::string_view prompt);

// Ask for a prompt that erases itself once answered: the Enter leaves the
// cursor on the line. Gives the answer and the columns the line now holds.
struct InPlaceAnswer {
  std::string text;
  std::size_t columns;
};
InPlaceAnswer AskInPlace(Session& s, Color color, std::string_view prompt);

// Ask, giving only the first letter of the answer in lower case, blanks
// removed ("" for an empty line).
std::string AskLetter(Session& s, Color color, std::string_view prompt);

// The common question with a default: the question in `color`, the Enter
// marker, then the default (with its "?") in `color` as the prompt. Returns
// the typed line ("" when the caller took the default).
std::string AskWithDefault(Session& s, Color color, std::string_view question, std::string_view shown_default);
// The same with the question and the default each in its own colour.
std::string AskWithDefault(Session& s, Color question_color, std::string_view question, Color default_color,
                           std::string_view shown_default);

// The first letter of `typed` in lower case, blanks removed.
std::string FirstLetter(std::string_view typed);

// While an Ask waits: sends its line again on both screens, every
// piece of the prompt in its colour, followed by what has been typed so far.
// Otherwise does nothing.
void ResendPrompt(Session& s);

// The centred "Please press (Enter) to continue?" pause.
void PauseForEnter(Session& s);

// A byte from the caller's line as the key it stands for: a LF that does
// not follow a CR is Enter (some clients send LF alone); one right after a
// CR is the rest of that Enter and counts as no key (NUL).
char CallerKey(Session& s, int byte);

// The sysop's next key: one typed while output ran, else the console's.
std::string ReadConsoleKey(Session& s);

// Between two lines of output: serves the sysop keys typed meanwhile and
// keeps any other key for the next input.
void ServeSysopKeysBetweenLines(Session& s);

// Idles until the line or the keyboard may have input; never busy-waits.
void IdleBriefly(Session& s);

}  // namespace door
